/*
 * Turns the JSON text of a replay into a Replay, refusing it at the first broken rule, and writes
 * a Replay back as JSON. Load reads a file and passes its text to Parse, which hands each section
 * to its own Read function. They share one Reader, whose checks throw ReplayError with the file
 * and the field's path. ToJson must write the same names and shapes that these functions accept,
 * so a new field needs a change on both sides. Save reports failure through its returned text,
 * where reading throws.
 */
#include "game/ReplayFile.h"

#include <fmt/format.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

using Json = nlohmann::ordered_json;

namespace {

// Reads one replay, naming the file and the field in every complaint.
class Reader {
 public:
  explicit Reader(std::string file) : _file(std::move(file)) {}

  // Always throws, and is marked so, which lets callers such as ParseText end without a return. An
  // empty field is left out of the message, for complaints about the file as a whole.
  [[noreturn]] void Fail(const std::string& field, const std::string& message) const {
    if (field.empty()) throw ReplayError(fmt::format("{}: {}", _file, message));
    throw ReplayError(fmt::format("{}: {}: {}", _file, field, message));
  }

  // Returns a reference into the parsed document, valid while the root in Parse lives. The path
  // serves only to name the field in the message.
  const Json& Need(const Json& object, const char* key, const std::string& path) const {
    auto it = object.find(key);
    if (it == object.end()) Fail(Join(path, key), "missing");
    return *it;
  }

  // Hands the value back once checked, so the check can be nested inside another call.
  const Json& Object(const Json& value, const std::string& path) const {
    if (!value.is_object()) Fail(path, "must be an object");
    return value;
  }

  // The size limit is applied before a caller walks the list or copies anything from it.
  const Json& Array(const Json& value, const std::string& path, size_t maxSize) const {
    if (!value.is_array()) Fail(path, "must be a list");
    if (value.size() > maxSize)
      Fail(path, fmt::format("holds {} entries, more than the {} a replay may", value.size(), maxSize));
    return value;
  }

  // Refuses names outside the list, so a misspelt or foreign field is reported and not silently
  // ignored. It does not ask for the listed ones to be present; Need does that.
  void ExpectOnly(const Json& object, std::initializer_list<const char*> keys, const std::string& path) const {
    for (auto it = object.begin(); it != object.end(); ++it) {
      bool known = false;
      for (const char* k : keys) known = known || it.key() == k;
      if (!known) Fail(Join(path, it.key().c_str()), "unknown field");
    }
  }

  // Goes by the JSON type: 3 is accepted, while 3.0 is a floating number and is refused. `max`
  // must not be negative, because it is compared as unsigned below.
  int64_t Int(const Json& value, const std::string& path, int64_t min, int64_t max) const {
    if (!value.is_number_integer()) Fail(path, "must be a whole number");
    // Must come before the signed read: a value above the int64 range, such as
    // 18446744073709551615, would turn into -1 there and be reported wrongly.
    if (value.is_number_unsigned() && value.get<uint64_t>() > static_cast<uint64_t>(max))
      Fail(path, fmt::format("{} is out of range ({} to {})", value.get<uint64_t>(), min, max));
    int64_t v = value.get<int64_t>();
    if (v < min || v > max) Fail(path, fmt::format("{} is out of range ({} to {})", v, min, max));
    return v;
  }

  // The range is tested on the double, before narrowing. For a float pref 1e39 is thus refused,
  // where the cast could not represent it.
  float Float(const Json& value, const std::string& path, double min, double max) const {
    if (!value.is_number()) Fail(path, "must be a number");
    double v = value.get<double>();
    if (!std::isfinite(v) || v < min || v > max) Fail(path, fmt::format("{} is out of range ({} to {})", v, min, max));
    return static_cast<float>(v);
  }

  // The limit counts bytes, not characters: a letter such as é takes two in UTF-8.
  std::string String(const Json& value, const std::string& path, size_t maxSize = ReplayFile::MAX_TEXT) const {
    if (!value.is_string()) Fail(path, "must be a string");
    const auto& s = value.get_ref<const std::string&>();
    if (s.size() > maxSize) Fail(path, fmt::format("is {} bytes long, more than {}", s.size(), maxSize));
    return s;
  }

  bool Bool(const Json& value, const std::string& path) const {
    if (!value.is_boolean()) Fail(path, "must be true or false");
    return value.get<bool>();
  }

  // Building owners may be Neutral, the sides of commands may not; the caller says which applies.
  PlayerType Side(const Json& value, const std::string& path, bool neutralAllowed) const {
    std::string name = String(value, path, 32);
    auto side = ParsePlayerType(name);
    if (!side) Fail(path, fmt::format("unknown side \"{}\"", name));
    if (!neutralAllowed && *side == PlayerType::Neutral) Fail(path, "Neutral gives no commands");
    return *side;
  }

  // Join gives "level.name" for "level" and "name", and just "seed" for an empty path; At gives
  // "commands[2]" for index 2.
  static std::string Join(const std::string& path, const char* key) { return path.empty() ? key : path + "." + key; }
  static std::string At(const std::string& path, size_t index) { return fmt::format("{}[{}]", path, index); }

 private:
  // Used in messages only; the Reader opens nothing.
  std::string _file;
};

Json ParseText(const std::string& text, const Reader& reader) {
  if (text.empty()) reader.Fail("", "the file is empty");
  try {
    return Json::parse(text);
  } catch (const Json::parse_error& e) {
    // A parser that stops at or beyond the last byte has run out of text, which is told as a cut
    // file. An earlier stop is told with its position.
    if (e.byte >= text.size()) reader.Fail("", "the file ends early: it is cut short (truncated)");
    reader.Fail("", fmt::format("not a JSON replay (at byte {})", e.byte));
  }
}

// The name must hold text, while the template may be empty, which stands for the catalogue's own.
void ReadLevel(const Json& level, const Reader& r, Replay& replay) {
  r.ExpectOnly(r.Object(level, "level"), {"name", "template", "position", "stage"}, "level");
  replay.LevelName = r.String(r.Need(level, "name", "level"), "level.name", 256);
  if (replay.LevelName.empty()) r.Fail("level.name", "must not be empty");
  replay.LevelTemplate = r.String(r.Need(level, "template", "level"), "level.template", 256);
  // A content path, never one that leaves the content folder.
  const std::string& t = replay.LevelTemplate;
  // The ".." test looks anywhere in the text: "levels/a.json" passes, "../a.json" is refused, and
  // so is "a..b".
  if (!t.empty() && (t.front() == '/' || t.find("..") != std::string::npos || t.find('\\') != std::string::npos))
    r.Fail("level.template", fmt::format("\"{}\" is not a path inside the content folder", t));
  replay.LevelPosition =
      static_cast<int>(r.Int(r.Need(level, "position", "level"), "level.position", 1, ReplayFile::MAX_LEVEL_POSITION));
  replay.Stage = static_cast<int>(r.Int(r.Need(level, "stage", "level"), "level.stage", 0, ReplayFile::MAX_STAGE));
}

// Each entry wraps its value in an object that names the type, as in "bot_level": {"int": 3},
// because a bare JSON number would not tell whether the store held an int or a float.
void ReadPrefs(const Json& prefs, const Reader& r, Replay& replay) {
  r.Object(prefs, "prefs");
  if (prefs.size() > ReplayFile::MAX_PREFS) r.Fail("prefs", "holds more entries than a replay may");
  for (auto it = prefs.begin(); it != prefs.end(); ++it) {
    std::string path = "prefs." + it.key();
    if (it.key().empty() || it.key().size() > 256) r.Fail(path, "a key is 1 to 256 bytes long");
    const Json& entry = r.Object(it.value(), path);
    // With exactly one member, begin() below is both the type and the value; an empty object would
    // have nothing there to read.
    if (entry.size() != 1) r.Fail(path, "must hold exactly one of \"int\", \"float\", \"string\"");
    const std::string& type = entry.begin().key();
    const Json& value = entry.begin().value();
    std::string field = path + "." + type;
    // The bounds are those of 32 bits, so the cast to int keeps the value.
    if (type == "int")
      replay.Prefs[it.key()] = static_cast<int>(
          r.Int(value, field, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    else if (type == "float")
      replay.Prefs[it.key()] =
          r.Float(value, field, -std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
    else if (type == "string")
      replay.Prefs[it.key()] = r.String(value, field);
    else
      r.Fail(field, "unknown type (int, float or string)");
  }
}

// The states are kept as plain text under their names; neither is interpreted here, only their
// number and length are limited.
std::map<std::string, std::string> ReadStreams(const Json& streams, const Reader& r, const std::string& path) {
  r.Object(streams, path);
  if (streams.size() > 16) r.Fail(path, "holds more streams than the game has");
  std::map<std::string, std::string> states;
  for (auto it = streams.begin(); it != streams.end(); ++it)
    states[it.key()] = r.String(it.value(), path + "." + it.key());
  return states;
}

// Both fields must be present, even when "level" is an empty object.
void ReadRandom(const Json& random, const Reader& r, Replay& replay) {
  r.ExpectOnly(r.Object(random, "random"), {"start", "level"}, "random");
  replay.Random = ReadStreams(r.Need(random, "start", "random"), r, "random.start");
  replay.LevelRandom = ReadStreams(r.Need(random, "level", "random"), r, "random.level");
}

// Starts from an explicit object: a default Json is null, and an empty map would then be written
// as something ReadStreams refuses.
Json StreamsJson(const std::map<std::string, std::string>& states) {
  Json streams = Json::object();
  for (const auto& [name, state] : states) streams[name] = state;
  return streams;
}

// Sets StartFrame, which ReadEnd and ReadCommands compare with, so it has to run before them.
void ReadStart(const Json& start, const Reader& r, Replay& replay) {
  r.ExpectOnly(r.Object(start, "start"), {"frame", "buildings"}, "start");
  replay.StartFrame = static_cast<int>(r.Int(r.Need(start, "frame", "start"), "start.frame", 0, ReplayFile::MAX_FRAME));
  const Json& buildings = r.Array(r.Need(start, "buildings", "start"), "start.buildings", ReplayFile::MAX_BUILDINGS);
  for (size_t i = 0; i < buildings.size(); ++i) {
    std::string path = Reader::At("start.buildings", i);
    // The limit of 2 refuses a longer list and the next line a shorter one, so b[0] and b[1]
    // exist.
    const Json& b = r.Array(buildings[i], path, 2);
    if (b.size() != 2) r.Fail(path, "must be [owner, population]");
    replay.StartBuildings.push_back(
        {r.Side(b[0], path + "[0]", true),
         static_cast<int>(r.Int(b[1], path + "[1]", 0, ReplayFile::MAX_POPULATION))});
  }
}

// Checks one command by itself; its place in time is left to ReadCommands. Building indices count
// from 0, so the highest one allowed is MAX_BUILDINGS - 1.
ReplayCommand ReadCommand(const Json& item, const std::string& path, const Reader& r) {
  r.ExpectOnly(r.Object(item, path), {"frame", "side", "from", "to"}, path);
  ReplayCommand command;
  command.Frame = static_cast<int>(r.Int(r.Need(item, "frame", path), path + ".frame", 0, ReplayFile::MAX_FRAME));
  command.Side = r.Side(r.Need(item, "side", path), path + ".side", false);
  const Json& from = r.Array(r.Need(item, "from", path), path + ".from", ReplayFile::MAX_SOURCES);
  if (from.empty()) r.Fail(path + ".from", "names no building");
  for (size_t i = 0; i < from.size(); ++i)
    command.From.push_back(
        static_cast<int>(r.Int(from[i], Reader::At(path + ".from", i), 0, ReplayFile::MAX_BUILDINGS - 1)));
  command.To = static_cast<int>(r.Int(r.Need(item, "to", path), path + ".to", 0, ReplayFile::MAX_BUILDINGS - 1));
  return command;
}

// Needs StartFrame and EndFrame to be set already, and keeps the commands in the order of the
// file.
void ReadCommands(const Json& commands, const Reader& r, Replay& replay) {
  r.Array(commands, "commands", ReplayFile::MAX_COMMANDS);
  // With a start at frame 100 the first command may have frame 101 but not 100. Later ones are
  // compared with the command before, and an equal frame passes, so several commands can share a
  // frame.
  int last = replay.StartFrame + 1;
  for (size_t i = 0; i < commands.size(); ++i) {
    std::string path = Reader::At("commands", i);
    ReplayCommand command = ReadCommand(commands[i], path, r);
    // Nothing is sent before the match runs, and frames only go forwards.
    if (command.Frame < last)
      r.Fail(path + ".frame",
             fmt::format("{} comes before frame {} (the start, or the command before)", command.Frame, last));
    // A command in the end frame itself is still accepted.
    if (command.Frame > replay.EndFrame)
      r.Fail(path + ".frame", fmt::format("{} comes after the end, frame {}", command.Frame, replay.EndFrame));
    last = command.Frame;
    replay.Commands.push_back(std::move(command));
  }
}

// Needs StartFrame from ReadStart. The summary and the state are only required to be objects;
// their content is kept as it stands.
void ReadEnd(const Json& end, const Reader& r, Replay& replay) {
  r.ExpectOnly(r.Object(end, "end"), {"frame", "result", "forced", "inFrame", "summary", "state"}, "end");
  replay.EndFrame = static_cast<int>(r.Int(r.Need(end, "frame", "end"), "end.frame", 0, ReplayFile::MAX_FRAME));
  // Equal frames are allowed. Such a replay can hold no commands, as they would have to come after
  // the start and not after the end.
  if (replay.EndFrame < replay.StartFrame)
    r.Fail("end.frame", fmt::format("{} comes before the start, frame {}", replay.EndFrame, replay.StartFrame));
  replay.Result = r.String(r.Need(end, "result", "end"), "end.result", 16);
  if (replay.Result != "win" && replay.Result != "lose" && replay.Result != "leave" && replay.Result != "none")
    r.Fail("end.result", fmt::format("\"{}\" is not win, lose, leave or none", replay.Result));
  replay.Forced = r.Bool(r.Need(end, "forced", "end"), "end.forced");
  replay.InFrame = r.Bool(r.Need(end, "inFrame", "end"), "end.inFrame");
  // Only "leave" is tied to the flag; the other results are accepted with either value.
  if (replay.Result == "leave" && !replay.Forced) r.Fail("end.forced", "leaving a match is always forced");
  replay.Summary = r.Object(r.Need(end, "summary", "end"), "end.summary");
  replay.State = r.Object(r.Need(end, "state", "end"), "end.state");
}

// The inverse of ReadPrefs: the variant's type chooses the key. The last branch takes whatever is
// neither int nor float, so a new type in the variant needs its own branch here.
Json PrefJson(const Replay::PrefValue& value) {
  return std::visit(
      [](const auto& v) -> Json {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, int>) return {{"int", v}};
        else if constexpr (std::is_same_v<V, float>) return {{"float", v}};
        else return {{"string", v}};
      },
      value);
}

}  // namespace

// Throws ReplayError on the first complaint, so a Replay is returned only when all its sections
// were read. `name` stands in for the file in messages.
Replay ReplayFile::Parse(const std::string& text, const std::string& name) {
  Reader r(name);
  Json root = ParseText(text, r);
  r.ExpectOnly(r.Object(root, "the replay"),
               {"format", "version", "contentHash", "seed", "step", "level", "prefs", "random", "start", "commands",
                "end"},
               "");
  if (r.String(r.Need(root, "format", ""), "format", 64) != FORMAT) r.Fail("format", "this is not a Tarvo replay");
  // The range is wide so that a replay of another version gets past this line and receives the
  // clearer message below.
  int version = static_cast<int>(r.Int(r.Need(root, "version", ""), "version", 0, 1000000));
  if (version != Replay::VERSION)
    r.Fail("version", fmt::format("{} is not a replay version this build plays ({})", version, Replay::VERSION));
  Replay replay;
  replay.ContentHash = r.String(r.Need(root, "contentHash", ""), "contentHash", 64);
  const Json& seed = r.Need(root, "seed", "");
  // Checked by hand because a seed may use all 64 bits, and Int cannot take a maximum above the
  // int64 range.
  if (!seed.is_number_unsigned() && !(seed.is_number_integer() && seed.get<int64_t>() >= 0))
    r.Fail("seed", "must be a whole number, 0 or more");
  replay.Seed = seed.get<uint64_t>();
  replay.Step = r.Float(r.Need(root, "step", ""), "step", MIN_STEP, MAX_STEP);
  ReadLevel(r.Need(root, "level", ""), r, replay);
  ReadPrefs(r.Need(root, "prefs", ""), r, replay);
  ReadRandom(r.Need(root, "random", ""), r, replay);
  // The order of these three matters: the end is checked against the start, and the commands
  // against both, although "end" is written last in the file.
  ReadStart(r.Need(root, "start", ""), r, replay);
  ReadEnd(r.Need(root, "end", ""), r, replay);
  ReadCommands(r.Need(root, "commands", ""), r, replay);
  return replay;
}

// Read in binary, so the text is the file byte for byte and the position in a parse error fits it.
// An empty file is reported by Parse.
Replay ReplayFile::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ReplayError(fmt::format("{}: cannot read the replay file", path));
  std::stringstream buffer;
  buffer << in.rdbuf();
  return Parse(buffer.str(), path);
}

Json ReplayFile::ToJson(const Replay& replay) {
  Json root;
  root["format"] = FORMAT;
  root["version"] = Replay::VERSION;
  root["contentHash"] = replay.ContentHash;
  root["seed"] = replay.Seed;
  // A float widens to a double without loss, so reading it back and narrowing it gives the same
  // step.
  root["step"] = replay.Step;
  root["level"] = {{"name", replay.LevelName},
                   {"template", replay.LevelTemplate},
                   {"position", replay.LevelPosition},
                   {"stage", replay.Stage}};
  Json prefs = Json::object();
  for (const auto& [key, value] : replay.Prefs) prefs[key] = PrefJson(value);
  root["prefs"] = prefs;
  root["random"] = {{"start", StreamsJson(replay.Random)}, {"level", StreamsJson(replay.LevelRandom)}};
  // An explicit list, so that a stage without buildings is written as [] and not as null.
  Json buildings = Json::array();
  // The braces hold a string and a number, not pairs, so they become the list [owner, population]
  // that ReadStart expects.
  for (const auto& b : replay.StartBuildings) buildings.push_back({std::string(PlayerTypeName(b.Owner)), b.Population});
  root["start"] = {{"frame", replay.StartFrame}, {"buildings", buildings}};
  Json commands = Json::array();
  for (const auto& c : replay.Commands)
    commands.push_back(
        {{"frame", c.Frame}, {"side", std::string(PlayerTypeName(c.Side))}, {"from", c.From}, {"to", c.To}});
  root["commands"] = commands;
  root["end"] = {{"frame", replay.EndFrame}, {"result", replay.Result}, {"forced", replay.Forced},
                 {"inFrame", replay.InFrame}, {"summary", replay.Summary}, {"state", replay.State}};
  return root;
}

// Returns an empty string on success and the message otherwise. The text goes to a temporary file
// first, and only a complete one is renamed over the target, so a failed write leaves an earlier
// replay as it was.
std::string ReplayFile::Save(const std::string& path, const Replay& replay) {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::path target(path);
  // The error is not looked at here: if the folder could not be made, opening the file below fails
  // and is reported.
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), error);
  fs::path temporary = target;
  // Appended to the full name, so "a.json" becomes "a.json.tmp" in the same folder and the rename
  // stays within one file system.
  temporary += ".tmp";
  {
    // The stream lives in its own block so that it is closed before the rename; Windows may refuse
    // to rename a file that is still open.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return fmt::format("{}: cannot write the replay file", path);
    out << ToJson(replay).dump() << '\n';
    // Flushing here brings out errors such as a full disk while they can still be reported; the
    // destructor would swallow them.
    if (!out.flush()) return fmt::format("{}: the replay file could not be written in full", path);
  }
  fs::rename(temporary, target, error);
  if (error) return fmt::format("{}: cannot write the replay file: {}", path, error.message());
  return {};
}
