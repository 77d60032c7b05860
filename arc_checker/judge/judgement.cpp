/*
 * Carries a stream failure's verdict and comment over unchanged and derives only the fault, from
 * the stream's role.
 */
#include "judge/judgement.h"

namespace arc {

Judgement reading_failure(const arbiton::StreamFailure& failure) {
    Judgement judgement;
    judgement.verdict = failure.verdict;
    judgement.comment = failure.comment;
    judgement.fault = failure.role == arbiton::role_output ? Fault::unreadable_output : Fault::broken_test;
    return judgement;
}

}  // namespace arc
