#include "checks/claims/claims_analysis.h"

#include "checks/claims/claims_dependency.h"
#include "checks/claims/claims_reading.h"
#include "checks/claims/claims_similarity.h"
#include "checks/claims/claims_words.h"
#include "common/unicode.h"
#include "document/line_reader.h"

namespace kiran {

void AnalyzeClaims(TaskContext& context) {
    context.listing.SetTask(kClaimsTaskName);
    context.listing.ResetErrorCount();
    ResetClaimLists(context.result);
    const ClaimWords words;

    {
        LineReader reader;
        bool read = reader.Open(context.result.workFile);
        if (read) {
            ReadClaims(reader, context, words);
            read = !reader.Failed();
        }
        if (!read) {
            // Only this document's analysis is lost; the run goes on.
            ResetClaimLists(context.result);
            context.ui.ShowMessage(kTitleProgram, Sj("エラーです"));
            return;
        }
    }
    ClaimDependency(context);
    if (context.result.summary.claimCount >= 2) SimilarClaims(context, words);
}

}  // namespace kiran
