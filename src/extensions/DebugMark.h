#pragma once
// A member of T marked for the debug tool: a method, a field or a setter (what other
// languages call a property), with its attribute. Bind makes the control's callback
// for one object; the callback holds a handle, so it does nothing once the object is
// gone. A member that does not fit its attribute binds with an error instead:
//   a button's method takes no arguments, a toggle's one bool, a range's one float;
//   a toggle's field or setter is a bool, a range's a float (exactly, nothing converted).
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include <fmt/format.h>

#include "engine/Ref.h"
#include "extensions/MarkedMember.h"

namespace Quarnel::DebugTool {

namespace detail {

template <typename Fn>
struct MethodArgs;
template <typename R, typename... A>
struct MethodArgs<R(A...)> {
  using Args = std::tuple<std::decay_t<A>...>;
};
template <typename R, typename... A>
struct MethodArgs<R(A...) const> : MethodArgs<R(A...)> {};
template <typename R, typename... A>
struct MethodArgs<R(A...) noexcept> : MethodArgs<R(A...)> {};
template <typename R, typename... A>
struct MethodArgs<R(A...) const noexcept> : MethodArgs<R(A...)> {};

template <typename V>
const char* ValueTypeName() {
  if constexpr (std::is_same_v<V, bool>) return "bool";
  else if constexpr (std::is_same_v<V, float>) return "float";
  else if constexpr (std::is_same_v<V, double>) return "double";
  else if constexpr (std::is_same_v<V, int>) return "int";
  else if constexpr (std::is_same_v<V, std::string>) return "string";
  else return "another type";
}

}  // namespace detail

template <typename T>
class DebugMark {
 public:
  template <typename Fn>
  static DebugMark Method(Fn T::*method, std::string name, DebugAttribute attribute) {
    static_assert(std::is_function_v<Fn>, "Method marks a member function; use Field for data members");
    return DebugMark(std::move(name), MemberKind::Method, std::move(attribute),
                     [method](T& self, MarkedMember& m) { BindMethod(self, method, m); });
  }
  template <typename V>
  static DebugMark Field(V T::*field, std::string name, DebugAttribute attribute) {
    static_assert(!std::is_function_v<V>, "Field marks a data member; use Method or Property for functions");
    return DebugMark(std::move(name), MemberKind::Field, std::move(attribute),
                     [field](T& self, MarkedMember& m) { BindField(self, field, m); });
  }
  // A setter taking the control's value.
  template <typename R, typename V>
  static DebugMark Property(R (T::*setter)(V), std::string name, DebugAttribute attribute) {
    return DebugMark(std::move(name), MemberKind::Property, std::move(attribute),
                     [setter](T& self, MarkedMember& m) { BindSetter(self, setter, m); });
  }
  // A setter with its getter: for a switch that content or the command line may have
  // set already, the control starts at the member's value rather than undoing it.
  template <typename R, typename V, typename G>
  static DebugMark Property(R (T::*setter)(V), std::string name, G (T::*getter)() const, DebugAttribute attribute) {
    return DebugMark(std::move(name), MemberKind::Property, std::move(attribute), [setter, getter](T& self, MarkedMember& m) {
      BindSetter(self, setter, m);
      BindGetter(self, getter, m);
    });
  }

  MarkedMember Bind(T& self) const {
    MarkedMember member{_name, _kind, _attribute, {}, {}, {}, {}, {}, {}};
    _bind(self, member);
    return member;
  }
  const std::string& Name() const { return _name; }
  MemberKind Kind() const { return _kind; }
  const DebugAttribute& Attribute() const { return _attribute; }

 private:
  using BindFn = std::function<void(T&, MarkedMember&)>;
  DebugMark(std::string name, MemberKind kind, DebugAttribute attribute, BindFn bind)
      : _name(std::move(name)), _kind(kind), _attribute(std::move(attribute)), _bind(std::move(bind)) {}

  template <typename Fn>
  static void BindMethod(T& self, Fn T::*method, MarkedMember& m) {
    using Args = typename detail::MethodArgs<Fn>::Args;
    engine::Ref<T> ref(&self);
    if (m.IsButton()) {
      if constexpr (std::tuple_size_v<Args> == 0) m.Button = [ref, method] { if (ref) (ref.Get()->*method)(); };
      else m.Error = "a button calls a method without arguments";
    } else if (m.IsToggle()) {
      if constexpr (std::is_same_v<Args, std::tuple<bool>>)
        m.Toggle = [ref, method](bool v) { if (ref) (ref.Get()->*method)(v); };
      else m.Error = "a toggle calls a method taking one bool";
    } else {
      if constexpr (std::is_same_v<Args, std::tuple<float>>)
        m.Range = [ref, method](float v) { if (ref) (ref.Get()->*method)(v); };
      else m.Error = "a range calls a method taking one float";
    }
  }

  template <typename V>
  static void BindField(T& self, V T::*field, MarkedMember& m) {
    engine::Ref<T> ref(&self);
    if (m.IsToggle()) {
      if constexpr (std::is_same_v<V, bool>) m.Toggle = [ref, field](bool v) { if (ref) ref.Get()->*field = v; };
      else m.Error = Mismatch<V>("bool");
    } else if (m.IsRange()) {
      if constexpr (std::is_same_v<V, float>) m.Range = [ref, field](float v) { if (ref) ref.Get()->*field = v; };
      else m.Error = Mismatch<V>("float");
    } else {
      m.Error = "a button calls a method, not a field";
    }
  }

  template <typename R, typename V>
  static void BindSetter(T& self, R (T::*setter)(V), MarkedMember& m) {
    using Value = std::decay_t<V>;
    engine::Ref<T> ref(&self);
    if (m.IsToggle()) {
      if constexpr (std::is_same_v<Value, bool>) m.Toggle = [ref, setter](bool v) { if (ref) (ref.Get()->*setter)(v); };
      else m.Error = Mismatch<Value>("bool");
    } else if (m.IsRange()) {
      if constexpr (std::is_same_v<Value, float>)
        m.Range = [ref, setter](float v) { if (ref) (ref.Get()->*setter)(v); };
      else m.Error = Mismatch<Value>("float");
    } else {
      m.Error = "a button calls a method, not a setter";
    }
  }

  template <typename G>
  static void BindGetter(T& self, G (T::*getter)() const, MarkedMember& m) {
    engine::Ref<T> ref(&self);
    if constexpr (std::is_same_v<std::decay_t<G>, bool>) {
      if (m.IsToggle()) m.CurrentBool = [ref, getter] { return ref && (ref.Get()->*getter)(); };
    } else if constexpr (std::is_same_v<std::decay_t<G>, float>) {
      if (m.IsRange()) m.CurrentFloat = [ref, getter] { return ref ? (ref.Get()->*getter)() : 0.f; };
    }
  }

  template <typename V>
  static std::string Mismatch(const char* value) {
    return fmt::format("a {} value cannot be stored as {}", value, detail::ValueTypeName<V>());
  }

  std::string _name;
  MemberKind _kind;
  DebugAttribute _attribute;
  BindFn _bind;
};

}  // namespace Quarnel::DebugTool
