#pragma once
// What the economy reads from the match controller: the absolute level number
// (1 + stages ever won) that the bots' and neutral curves follow.

class ILevelProgress {
 public:
  virtual ~ILevelProgress() = default;
  virtual int AbsoluteLevelNum() const = 0;
};
