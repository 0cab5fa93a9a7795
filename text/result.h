#pragma once
// What a step of a command gives back: it worked, it refused (an earlier
// output is in the way), or it failed; when not done, the one message for the
// user. Only app/ shows messages; the core returns them.
#include <functional>
#include <string>
#include <utility>

namespace brantovel {

struct Result {
    enum class Outcome { Done, Refused, Failed };
    Outcome outcome = Outcome::Done;
    std::string message;  // empty when done

    static Result Done() { return {}; }
    static Result Refused(std::string message) { return {Outcome::Refused, std::move(message)}; }
    static Result Failed(std::string message) { return {Outcome::Failed, std::move(message)}; }
    bool ok() const { return outcome == Outcome::Done; }
    explicit operator bool() const { return ok(); }
};

// A status text while a long step runs ("Inhoudpagina schrijven...") or when
// it ends ("GezinsBladen : 74"); app/ puts it in the status bar.
using Progress = std::function<void(const std::string&)>;

}  // namespace brantovel
