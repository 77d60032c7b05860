// Reading problems as values: a checker that must know what it could read
// before a problem (a viewer, a judgement computed without ending the run)
// runs its reading inside catch_stream_failure and gets the problem back
// instead of the end of the run. Outside it, stream_error ends the run.
#pragma once

#include <optional>

#include "arbiton/check.h"
#include "arbiton/stream.h"
#include "arbiton/text.h"

namespace arbiton {

// What stream_error would have ended the run with: the verdict and comment
// for conclude (the stream's blame rule applied), and the stream's role.
struct StreamFailure {
    Verdict verdict = judge_failure;
    Text255 comment;
    StreamRole role = role_input;
};

namespace detail {
// Carries a failure from stream_error to the catch_stream_failure around it.
struct StreamFailureSignal {
    StreamFailure failure;
};
// How many catch_stream_failure calls are running; stream_error throws while
// it is above zero.
extern int stream_failure_catchers;

struct StreamFailureCatcher {
    StreamFailureCatcher() { ++stream_failure_catchers; }
    ~StreamFailureCatcher() { --stream_failure_catchers; }
    StreamFailureCatcher(const StreamFailureCatcher&) = delete;
    StreamFailureCatcher& operator=(const StreamFailureCatcher&) = delete;
};
}  // namespace detail

// Runs read(); a reading problem inside it abandons read and is returned.
// Returns nothing when read completed. The stream keeps the position the
// problem left it at.
template <typename Read>
std::optional<StreamFailure> catch_stream_failure(Read&& read) {
    const detail::StreamFailureCatcher catcher;
    try {
        read();
    } catch (const detail::StreamFailureSignal& signal) {
        return signal.failure;
    }
    return std::nullopt;
}

}  // namespace arbiton
