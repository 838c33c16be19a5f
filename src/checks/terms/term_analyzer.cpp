/*
 * Splits UTF-8 text into words with MeCab and records each word's place, part of speech and, where
 * wanted, its dictionary details. Open checks the dictionary and loads it into a model; Another
 * shares that model but makes its own tagger and lattice. Analyse cuts the text into pieces, and
 * AnalysePiece turns the nodes of each piece into tokens whose offsets count from the start of the
 * whole text. PartOf remembers the caller's verdict per part-of-speech id, so most of an unwanted
 * word's entry need not be read.
 */
#include "checks/terms/term_analyzer.h"

#include <mecab.h>

#include <array>
#include <filesystem>
#include <string_view>

namespace kiran {
namespace {

// A piece this long keeps the analyser's lattice small; sentences of a
// specification are far shorter.
constexpr std::size_t kPieceBytes = 8192;
constexpr std::string_view kSentenceEnd = "\xE3\x80\x82";  // 。

// Byte length of the piece to analyse first: up to the last sentence end in
// the first kPieceBytes, else at a character boundary there.
std::size_t PieceLength(std::string_view text) {
    // The result is above zero for any text that is not empty, which the loop in Analyse needs to
    // move forward.
    if (text.size() <= kPieceBytes) return text.size();
    const std::size_t end = text.substr(0, kPieceBytes).rfind(kSentenceEnd);
    // The mark stays with its sentence: a last 。 at byte 8000 gives a piece of 8003 bytes.
    if (end != std::string_view::npos) return end + kSentenceEnd.size();
    // Steps back over UTF-8 continuation bytes (binary 10xxxxxx). A three-byte character starting
    // at byte 8190 still covers byte 8192, so the cut falls at 8190 and the character opens the
    // next piece.
    std::size_t cut = kPieceBytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    // Zero means that no character start was found, as in malformed text; the full length is then
    // taken so that the analysis still advances.
    return cut == 0 ? kPieceBytes : cut;
}

// The comma-separated fields of a dictionary entry's features.
std::array<std::string_view, 9> FeatureFields(std::string_view feature) {
    std::array<std::string_view, 9> fields{};
    std::size_t field = 0;
    std::size_t start = 0;
    while (field < fields.size()) {
        const std::size_t comma = feature.find(',', start);
        fields[field++] = feature.substr(
            start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return fields;
}

// The dictionary writes "*" for a field without a value; tokens carry an empty view instead.
std::string_view Given(std::string_view field) { return field == "*" ? std::string_view{} : field; }

}  // namespace

// The deleters are defined here because delete needs the complete MeCab types, which the header
// only declares.
void TermAnalyzer::Deleter::operator()(MeCab::Tagger* tagger) const { delete tagger; }
void TermAnalyzer::Deleter::operator()(MeCab::Lattice* lattice) const { delete lattice; }

std::unique_ptr<TermAnalyzer> TermAnalyzer::Open(std::string& error, WantedPart wanted,
                                                 const std::string& dictionaryFolder) {
    std::string folder =
        dictionaryFolder.empty() ? std::string(KIRAN_MECAB_DICDIR) : dictionaryFolder;
    // With an error code passed, a folder that cannot be read counts as having no dictionary
    // instead of throwing.
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(std::filesystem::path(folder) / "sys.dic", ignored)) {
        error = "形態素解析の辞書がありません（" + folder +
                "）。mecab-ipadic-utf8 をインストールしてください";
        return nullptr;
    }
    // No resource file: everything the analyser needs is in the dictionary's folder.
    std::string program = "kiran";
    std::string rcOption = "-r";
    std::string rcFile = "/dev/null";
    std::string dicOption = "-d";
    // MeCab takes arguments as main does, program name first and as writable char pointers, hence
    // the local strings.
    std::array<char*, 5> argv{program.data(), rcOption.data(), rcFile.data(), dicOption.data(),
                              folder.data()};
    std::unique_ptr<TermAnalyzer> analyzer(new TermAnalyzer);
    analyzer->wanted_ = std::move(wanted);
    analyzer->model_.reset(MeCab::createModel(static_cast<int>(argv.size()), argv.data()));
    if (!analyzer->model_) {
        error = "形態素解析の辞書を読めません（" + folder + "）: " + MeCab::getLastError();
        return nullptr;
    }
    const MeCab::DictionaryInfo* info = analyzer->model_->dictionary_info();
    const std::string_view charset =
        info != nullptr && info->charset != nullptr ? info->charset : "";
    // Offsets and cuts assume UTF-8, so another charset is refused. A dictionary that names no
    // charset gives an empty string here and is refused too.
    if (charset != "UTF-8" && charset != "utf-8" && charset != "utf8") {
        error = "形態素解析の辞書が UTF-8 ではありません（" + folder + "）";
        return nullptr;
    }
    if (!analyzer->StartTagger()) {
        error = std::string("形態素解析を始められません: ") + MeCab::getLastError();
        return nullptr;
    }
    return analyzer;
}

bool TermAnalyzer::StartTagger() {
    tagger_.reset(model_->createTagger());
    lattice_.reset(model_->createLattice());
    return tagger_ && lattice_;
}

// The model is shared, but parts_ starts empty and is learned anew. wanted_ is copied, so whatever
// it refers to must bear calls from several threads.
std::unique_ptr<TermAnalyzer> TermAnalyzer::Another() const {
    std::unique_ptr<TermAnalyzer> analyzer(new TermAnalyzer);
    analyzer->wanted_ = wanted_;
    analyzer->model_ = model_;
    if (!analyzer->StartTagger()) return nullptr;
    return analyzer;
}

// Members go in reverse order of declaration: the lattice and tagger are deleted before this
// analyser lets go of the model they came from.
TermAnalyzer::~TermAnalyzer() = default;

// The reference lasts only until the next call, which may resize parts_ or learn unnumbered_
// again.
const TermAnalyzer::PartOfSpeech& TermAnalyzer::PartOf(int posId, const char* feature) {
    const auto learn = [&](PartOfSpeech& part) {
        const auto fields = FeatureFields(feature != nullptr ? feature : "");
        // wanted_ sees the raw fields, so a missing subclass reaches it as "*", while the stored
        // names have it emptied.
        part = {true, wanted_(fields[0], fields[1]), Given(fields[0]), Given(fields[1])};
    };
    // Id 0 is also what a dictionary without part-of-speech ids gives every word.
    if (posId <= 0 || posId > 4096) {
        // Learned again at each call, since words of different kinds can share this one slot.
        learn(unnumbered_);
        return unnumbered_;
    }
    const auto id = static_cast<std::size_t>(posId);
    // The table grows only as far as the highest id met: id 38 makes it 39 long, and the ids
    // skipped stay unseen.
    if (id >= parts_.size()) parts_.resize(id + 1);
    if (!parts_[id].seen) learn(parts_[id]);
    return parts_[id];
}

void TermAnalyzer::Analyse(std::string_view text, std::vector<TermToken>& words) {
    std::size_t offset = 0;
    while (offset < text.size()) {
        const std::size_t length = PieceLength(text.substr(offset));
        // The piece's offset goes along so that tokens can be placed in the whole text.
        AnalysePiece(text.substr(offset, length), offset, words);
        offset += length;
    }
}

void TermAnalyzer::AnalysePiece(std::string_view text, std::size_t offset,
                                std::vector<TermToken>& words) {
    lattice_->set_sentence(text.data(), text.size());
    // A piece that fails adds no words, and Analyse goes on with the next one.
    if (!tagger_->parse(lattice_.get())) return;
    for (const MeCab::Node* node = lattice_->bos_node(); node != nullptr; node = node->next) {
        // Leaves out the marker nodes for the beginning and end of the sentence, which hold no
        // word.
        if (node->stat != MECAB_NOR_NODE && node->stat != MECAB_UNK_NODE) continue;
        TermToken& token = words.emplace_back();
        token.surface = std::string_view(node->surface, node->length);
        // Taken from the pointer, not by adding up lengths, because blanks between words belong to
        // no surface. A word 6 bytes into a piece that starts at 8003 gets 8009.
        token.utf8Offset = offset + static_cast<std::size_t>(node->surface - text.data());
        token.known = node->stat == MECAB_NOR_NODE;
        // Words of the dictionary share a part-of-speech id with every word of
        // their kind; words it lacks come from its small table of unknowns.
        if (token.known) {
            const PartOfSpeech& part = PartOf(node->posid, node->feature);
            if (!part.wanted) {
                token.partOfSpeech = part.name;
                token.subclass = part.subclass;
                continue;
            }
        }
        // Reached by wanted words and by every word the dictionary lacks, for which wanted_ is not
        // asked.
        const auto fields = FeatureFields(node->feature != nullptr ? node->feature : "");
        token.partOfSpeech = Given(fields[0]);
        token.subclass = Given(fields[1]);
        token.inflection = Given(fields[5]);
        if (token.known) {
            token.lemma = Given(fields[6]);
            token.reading = Given(fields[7]);
        }
    }
}

}  // namespace kiran
