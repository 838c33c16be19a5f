/*
 * Builds a synthetic patent filing and streams it to disk line by line with CRLF ends. A few
 * paragraph bodies are prepared once and then written in turn, so a larger document needs no more
 * text in memory. One counter numbers the blocks of the description across its sections, so the
 * order of the calls is the order of the numbers, while a second counter carries the text
 * paragraphs from section to section until the requested total is reached. Claims, abstract and
 * drawings follow, and the size is read back from the finished file.
 */
#include "support/current_layout_generator.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "common/unicode.h"
#include "common/width.h"

namespace kiran::bench {
namespace {

// Text paragraphs of about `bytes` bytes, in turn: three numerals each, one
// with a suffix and one a range in every third, a measurement in every fourth.
std::vector<std::string> ParagraphBodies(std::size_t bytes) {
    const char* heads[] = {"本実施形態の傘は、骨１０ａと布２０と中棒３０とを備え、",
                           "骨１０ａ～１０ｃは、中棒３０の上端に留め具４０Ａで取り付けられ、",
                           "布２０は、骨１０ｂの先端に留め具４０Ａで縫い付けられ、",
                           "長さ約６００ｍｍの中棒３０は、骨１０ｃと布２０とを支え、"};
    const std::string filler = Sj("骨と布と中棒とが互いに支え合い、");
    std::vector<std::string> bodies;
    for (const char* head : heads) {
        std::string body = Sj(head);
        while (body.size() + filler.size() < bytes) body += filler;
        // The indent and the ending are added after the size test, so a body can end slightly
        // above the limit. With 190 bytes the third head grows from 54 to 182 in steps of 32, and
        // these add 14 to make 196.
        bodies.push_back(Sj("　") + body + Sj("ものである。"));
    }
    return bodies;
}

std::string ClaimText(int number, std::size_t bytes) {
    if (number == 1) {
        return Sj(
            "　複数の骨と、前記骨に張られた布と、前記骨を支持する中棒と、前記中棒の上端に"
            "設けられた留め具と、を備える傘。");
    }
    // Each later claim cites the one before it: claim 2 cites 1 and claim 7 cites 6, so the claims
    // form one chain as long as their number.
    std::string text = Sj("　請求項") + sjis::WideNumText(number == 2 ? 1 : number - 1) +
                       Sj("に記載の傘であって、");
    // The parts called back with 前記 here are all introduced in claim 1, at the root of the chain.
    // Renaming one there or here would leave a term without its first mention.
    const std::string clause = Sj("前記留め具は、前記骨を前記中棒に支持し、");
    while (text.size() + clause.size() < bytes) text += clause;
    // The count makes each claim's text its own.
    return text + Sj("前記骨は、") + sjis::WideNumText(number + 2) + Sj("本設けられている傘。");
}

}  // namespace

GeneratedSpec GenerateCurrentSpecification(const std::string& path, int paragraphs, int claims,
                                           std::size_t paragraphBytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // Two writers for two encodings: line() takes text already in Shift_JIS, and text() converts a
    // UTF-8 literal first.
    auto line = [&](const std::string& sjis) { out << sjis << "\r\n"; };
    auto text = [&](const char* utf8) { line(Sj(utf8)); };
    int paragraph = 0;
    auto paragraphLine = [&] {
        ++paragraph;
        // Eight bytes are four full-width digits: paragraph 12 gets two zeros and becomes ００１２,
        // while 10000 already has ten bytes and stays as it is.
        std::string number = sjis::WideNumText(paragraph);
        while (number.size() < 8) number = Sj("０") + number;
        line(Sj("【") + number + Sj("】"));
    };
    const std::vector<std::string> bodies = ParagraphBodies(paragraphBytes);

    text("【書類名】明細書");
    text("【発明の名称】折り畳み傘");
    text("【技術分野】");
    paragraphLine();
    text("　本発明は、折り畳み傘に関する。");
    text("【背景技術】");
    paragraphLine();
    text("　従来、骨を中棒に留め具で取り付けた折り畳み傘が知られている（特許文献１）。");
    text("【先行技術文献】");
    text("【特許文献】");
    paragraphLine();
    text("【特許文献１】特開２０１０－１２３４５６号公報");
    text("【発明の概要】");

    // The text paragraphs go to four sections, most to the embodiment; a
    // numbered block holds several of them once five digits would not do.
    const int perNumber = paragraphs / 99000 + 1;
    int written = 0;
    // The count is in numbered blocks, not text paragraphs. Both loops also stop at the requested
    // total, so asking for too many blocks is harmless and leaves no number without text.
    auto block = [&](int count) {
        for (int b = 0; b < count && written < paragraphs; ++b) {
            paragraphLine();
            for (int t = 0; t < perNumber && written < paragraphs; ++t, ++written) {
                line(bodies[static_cast<std::size_t>(written) % bodies.size()]);
            }
        }
    };
    // Rounded up so that a last, partly filled block is counted. For 200,000 paragraphs perNumber
    // is 3 and this gives 66,667 blocks, which with the five fixed numbers stays within five
    // digits.
    const int blocks = (paragraphs + perNumber - 1) / perNumber;
    text("【発明が解決しようとする課題】");
    // The minimum of 1 gives this section text even when a tenth of the blocks rounds down to
    // zero.
    block(std::max(1, blocks / 10));
    text("【課題を解決するための手段】");
    block(std::max(1, blocks / 5));
    text("【発明の効果】");
    block(std::max(1, blocks / 10));
    text("【図面の簡単な説明】");
    paragraphLine();
    text("【図１】傘の側面図である。");
    text("【図２】骨と留め具の拡大図である。");
    text("【発明を実施するための形態】");
    // Asks for all blocks but gets what is left: of 20,000 paragraphs the earlier sections took
    // 2,000, 4,000 and 2,000, so 12,000 land here.
    block(blocks);
    text("【符号の説明】");
    paragraphLine();
    // These four entries cover every numeral used in ParagraphBodies(), with １０ｂ inside the range.
    // A numeral added there needs an entry here to keep the filing consistent.
    text("　１０ａ～１０ｃ　骨");
    text("　２０　布");
    text("　３０　中棒");
    text("　４０Ａ　留め具");

    text("【書類名】特許請求の範囲");
    for (int c = 1; c <= claims; ++c) {
        line(Sj("【請求項") + sjis::WideNumText(c) + Sj("】"));
        line(ClaimText(c, paragraphBytes));
    }

    text("【書類名】要約書");
    text("【要約】");
    text("【課題】");
    text(
        "　骨を中棒に確実に取り付けることができ、布を骨の先端に緩みなく張ることができ、"
        "繰り返し開閉しても骨が外れにくく、折り畳んだときには小さくまとまる折り畳み傘を"
        "提供する。");
    text("【解決手段】");
    text(
        "　折り畳み傘は、複数の骨１０ａ～１０ｃと、骨に張られた布２０と、骨を支持する中棒"
        "３０と、中棒の上端に設けられた留め具４０Ａとを備える。留め具４０Ａは骨の基端を中棒"
        "３０に回動可能に支持し、布２０は骨の先端に縫い付けられる。骨は中棒３０に沿って"
        "折り畳まれ、開いたときには留め具４０Ａが骨を所定の角度に保つ。");
    text("【選択図】図１");

    text("【書類名】図面");
    text("【図１】");
    text("【図２】");
    // Closing flushes the stream's buffer. Without it file_size() could miss the last lines.
    out.close();
    GeneratedSpec spec;
    spec.path = path;
    spec.bytes = static_cast<std::size_t>(std::filesystem::file_size(path));
    return spec;
}

}  // namespace kiran::bench
