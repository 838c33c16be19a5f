/*
 * Runs the claims analysis of one document in a fixed order: the claims are read from the work
 * file into ClaimLists, then the antecedent, dependency and similarity steps work on those lists.
 * A file that cannot be read ends the analysis with a message and the lists reset.
 */
#include "checks/claims/claims_analysis.h"

#include "checks/claims/claims_antecedent_findings.h"
#include "checks/claims/claims_dependency.h"
#include "checks/claims/claims_options.h"
#include "checks/claims/claims_reading.h"
#include "checks/claims/claims_similarity.h"
#include "checks/claims/claims_words.h"
#include "common/unicode.h"
#include "document/line_reader.h"

namespace kiran {

void AnalyzeClaims(TaskContext& context) {
    ClaimLists claims;
    AnalyzeClaims(context, claims);
}

void AnalyzeClaims(TaskContext& context, ClaimLists& claims) {
    context.listing.SetTask(kClaimsTaskName);
    context.listing.ResetErrorCount();
    ResetClaimLists(claims);
    const ClaimWords words;
    const ClaimsOptions options = ClaimsOptionsOf(context.state.settings, context.result.summary);
    ClaimLineTable lines;

    {
        LineReader reader;
        bool read = reader.Open(context.result.workFile);
        if (read) {
            ReadClaims(reader, context, claims, words, options.antecedents ? &lines : nullptr);
            // A file that opened can still fail partway, leaving only some claims in the lists,
            // hence the second reset below.
            read = !reader.Failed();
        }
        if (!read) {
            // Only this document's analysis is lost; the run goes on.
            ResetClaimLists(claims);
            context.ui.ShowMessage(kTitleProgram, Sj("エラーです"));
            return;
        }
    }
    // Before SimilarClaims, which leaves the claim texts reduced.
    std::vector<MissingAntecedent> missing;
    if (options.antecedents) missing = FindClaimAntecedents(context, claims, lines);
    // Null means antecedents were not looked for; an empty list means none were missing.
    ClaimDependency(context, claims, options, options.antecedents ? &missing : nullptr);
    if (options.antecedents) ListMissingAntecedents(context, missing);
    // The count comes from the document's summary, not from the lists just read; a single claim
    // has nothing to be compared with.
    if (context.result.summary.claimCount >= 2) SimilarClaims(context, claims, words);
}

}  // namespace kiran
