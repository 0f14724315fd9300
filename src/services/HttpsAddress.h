#pragma once
// The only addresses the game opens: https:// with a host, no spaces or control
// characters, of a sane length. Anything else is refused where it is read.
#include <string>

bool IsHttpsAddress(const std::string& address);
