/*
 * Starts copies of the running executable with their stdout on pipes, gathers what they print,
 * then collects their exit codes. Start gives back a pid and a pipe's read end, Drain reads the
 * pipes into the output of the same index, and RunShards waits for the processes last. A child
 * that could not be started has pid -1 and is skipped in both later steps.
 */
#include "ChildJobs.h"

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

extern char** environ;

namespace {

struct Child {
  pid_t pid = -1;
  int out = -1;  // read end of the child's stdout
};

Child Start(std::vector<std::string> argv, int index, int count) {
  argv.push_back("--shard");
  argv.push_back(std::to_string(index) + "/" + std::to_string(count));
  // The pointers lead into the strings of `argv`, which is this function's own copy. Add arguments
  // before this point: growing the vector later could move the strings and leave the pointers
  // dangling. The closing null marks the end of the list for posix_spawn.
  std::vector<char*> args;
  for (auto& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  int fds[2];
  if (pipe(fds) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addclose(&actions, fds[1]);
  Child child;
  // This very program, whatever path or PATH search started it (no shell in between).
  if (posix_spawn(&child.pid, "/proc/self/exe", &actions, nullptr, args.data(), environ) != 0) child.pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  // While the parent held this write end, read() would not report end of file after the child
  // exits. Closing it before the next Start also keeps later children from inheriting it.
  close(fds[1]);
  if (child.pid < 0) {
    close(fds[0]);
    return {};
  }
  child.out = fds[0];
  return child;
}

// Reads every child's stdout until all have closed it, so none blocks on a full pipe.
void Drain(std::vector<Child>& children, std::vector<ChildOutput>& outputs) {
  char buffer[4096];
  for (;;) {
    // Rebuilt each round, since closed pipes drop out. `owners` maps a poll slot back to its
    // child: with child 0 of three finished, slot 0 is child 1.
    std::vector<pollfd> fds;
    std::vector<size_t> owners;
    for (size_t i = 0; i < children.size(); ++i)
      if (children[i].out >= 0) fds.push_back({children[i].out, POLLIN, 0}), owners.push_back(i);
    if (fds.empty()) return;
    if (poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    for (size_t k = 0; k < fds.size(); ++k) {
      // Any event leads to a read, not just POLLIN: a hang-up with nothing left to read must reach
      // read() too, whose 0 closes the pipe.
      if (!fds[k].revents) continue;
      auto& child = children[owners[k]];
      ssize_t n = read(child.out, buffer, sizeof buffer);
      if (n > 0) {
        outputs[owners[k]].out.append(buffer, static_cast<size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        close(child.out);
        child.out = -1;
      }
    }
  }
}

}  // namespace

std::vector<ChildOutput> RunShards(const std::vector<std::string>& argv, int count) {
  std::vector<Child> children;
  std::vector<ChildOutput> outputs(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) children.push_back(Start(argv, i, count));
  Drain(children, outputs);
  for (size_t i = 0; i < children.size(); ++i) {
    if (children[i].pid < 0) continue;
    int status = 0;
    while (waitpid(children[i].pid, &status, 0) < 0 && errno == EINTR) {
    }
    outputs[i].exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  return outputs;
}
