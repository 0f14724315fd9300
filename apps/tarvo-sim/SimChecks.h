#pragma once
// Checks of tarvo-sim's options that CLI11 does not make by itself: numbers that
// must be finite and in range ("nan" and "inf" parse as floats), and whole numbers
// that must not be negative ("-1" parses as a huge unsigned seed).
#include <CLI/CLI.hpp>

CLI::Validator FiniteBetween(double min, double max);
CLI::Validator UnsignedWhole();
