#pragma once
// A win rate with its 95 % Wilson score interval, which stays inside [0, 1] and is
// honest for small counts and rates near 0 or 1.
struct WinRate {
  double rate = 0;
  double low = 0;
  double high = 0;

  static WinRate Of(int wins, int matches);
};
