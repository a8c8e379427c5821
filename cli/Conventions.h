// What a command-line tool owes its users beyond its commands: the nearest
// name for a mistyped subcommand or option, and the man page and shell
// completions, made from the same definition of the options as the help so
// that they never differ.
#pragma once

#include <CLI/CLI.hpp>
#include <optional>
#include <string>
#include <vector>

// The message for the first unknown subcommand or option of the command line,
// with the nearest known name where one is close; nothing when all are known.
std::optional<std::string> CommandLineMistakeFind(CLI::App& app, int argc, char** argv);
// The nearest of the candidates by edit distance, when it is close enough to
// be a slip of name; nothing otherwise.
std::optional<std::string> NearestGet(const std::string& name,
                                      const std::vector<std::string>& candidates);

std::string ManPageMake(CLI::App& app, const std::string& version);
// shell: bash, zsh or fish; empty for another.
std::string CompletionMake(CLI::App& app, const std::string& shell);
