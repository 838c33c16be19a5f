#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checks/claims/claims_antecedent_findings.h"
#include "checks/claims/claims_antecedent_rules.h"
#include "checks/claims/claims_antecedent_terms.h"
#include "checks/claims/claims_antecedents.h"
#include "claims_test_run.h"
#include "common/unicode.h"

namespace kiran {
namespace {

// A claim 2 read after its claim 1 (or alone when claim 1 is empty), written
// as an attorney writes them; `missing` is what the finding names, joined by
// "|", empty when every term is introduced.
struct Fragment {
    const char32_t* parent;
    const char32_t* claim;
    const char32_t* missing;
};

const Fragment kFragments[] = {
    // Introduced earlier in the same claim, in the form written or a shorter one.
    {U"", U"基板と、前記基板上に形成された絶縁膜とを備える半導体装置。", U""},
    {U"",
     U"筐体と、前記筐体の表面に設けられた表示部とを備え、前記表示部が前記筐体の側面に露出する端末"
     U"。",
     U""},
    {U"",
     U"ケースと、前記ケース内に収容された電池と、前記電池の温度を検出するセンサとを備える電池パック"
     U"。",
     U""},
    {U"",
     U"モータと、前記モータの回転数を検出する検出部と、前記検出部の検出結果に基づいて前記モータを制"
     U"御する制御部とを備える駆動装置。",
     U""},
    {U"", U"基板と、該基板上に配置された半導体チップとを備えるモジュール。", U""},
    {U"", U"弁体と、前記弁体を弁座に押し付けるばねとを備え、前記弁座が樹脂からなる弁。", U""},
    {U"", U"ばねと、前記ばねの付勢力に抗して移動するレバーとを備える機構。", U""},
    {U"", U"はんだと、前記はんだを溶融させるヒータとを備える装置。", U""},
    {U"", U"センサと、前記センサ毎に設けられた増幅器とを備える計測装置。", U""},
    {U"", U"温度が基準値に該当するときに警報を出す装置。", U""},
    {U"", U"ノズルと、当該ノズルに接続された配管とを備えるヘッド。", U""},
    {U"", U"より微細な粒子を分離し、前記より微細な粒子を回収する方法。", U""},
    {U"", U"基板を加熱する工程と、前記加熱された基板に膜を形成する工程とを含む方法。", U""},
    {U"複数の端末を含むシステム。", U"前記端末ごとの履歴を記憶する、請求項１に記載のシステム。",
     U""},
    {U"", U"前記のとおり形成された膜を備え、前記のように配置された電極を有する素子。", U""},
    {U"（Ａ）熱可塑性樹脂と（Ｂ）無機充填材とを含有する組成物。",
     U"前記（Ｂ）成分の含有量が、前記（Ａ）熱可塑性樹脂１００質量部に対して５質量部である、請求項１"
     U"に記載の組成物。",
     U""},
    {U"（Ａ）熱可塑性樹脂を含有する組成物。", U"前記（Ｃ）成分を含まない、請求項１に記載の組成物。",
     U"前記（Ｃ）成分"},
    // Nothing before it: the shortest wording is named.
    {U"", U"前記ロータの回転を検出するセンサ。", U"前記ロータ"},
    {U"", U"前記基板の表面に形成された膜。", U"前記基板"},
    {U"", U"上記導電層を覆う保護膜。", U"上記導電層"},
    {U"", U"当該装置の筐体。", U"当該装置"},
    {U"", U"ガイドと、前記ガイドレールに沿って移動するキャリッジ。", U"前記ガイドレール"},
    {U"", U"前記第１の部材と、第２の部材とを備える構造体。", U"前記第１の部材"},
    // Introduced in the claim depended on.
    {U"Ａ層とＢ層とを有する積層体。",
     U"前記Ａ層の厚みが前記Ｂ層の厚みの２倍以上である請求項１に記載の積層体。", U""},
    {U"伸縮自在な二本の管体からなる親骨。",
     U"前記管体の一方に係止突起を設けた請求項１に記載の親骨。", U""},
    {U"基板の表面に膜を形成する方法。", U"前記膜の表面を研磨する請求項１に記載の方法。", U""},
    {U"多孔質の担持体を含む粉粒体。",
     U"前記粉粒体の造粒物からなり、該造粒物の表面に微粒子を有する請求項１に記載の粉粒体。", U""},
    {U"酸素吸収組成物を含む脱酸素剤。",
     U"前記酸素吸収組成物全量の２質量％である請求項１に記載の脱酸素剤。", U""},
    // Plural, pair and "at least one": the quantity stays part of the name.
    {U"複数の基板を備える装置。", U"前記基板の各々が樹脂からなる、請求項１に記載の装置。", U""},
    {U"複数の基板を備える装置。", U"前記複数の基板が積層されている、請求項１に記載の装置。", U""},
    {U"基板を備える装置。", U"前記複数の基板が積層されている、請求項１に記載の装置。",
     U"前記複数の基板"},
    {U"", U"画像データを複数取得し、前記複数の画像データを比較する方法。", U""},
    {U"", U"画像データを２つ以上取得し、前記複数の画像データを比較する方法。", U""},
    {U"二つ以上の画像データを取得する方法。",
     U"前記複数の画像データの差分を求める、請求項１に記載の方法。", U""},
    {U"", U"画像データを複数取得し、前記画像データを平均する方法。", U""},
    {U"", U"画像データを取得し、前記複数の画像データを比較する方法。", U"前記複数の画像データ"},
    {U"一対の電極を備えるセンサ。",
     U"前記一対の電極の間に誘電体層が配置された、請求項１に記載のセンサ。", U""},
    {U"一対の電極を備えるセンサ。", U"前記電極の一方が接地された、請求項１に記載のセンサ。", U""},
    {U"一対の電極を備えるセンサ。", U"前記一方の電極が接地された、請求項１に記載のセンサ。", U""},
    {U"電極を備えるセンサ。", U"前記一対の電極が平行である、請求項１に記載のセンサ。",
     U"前記一対の電極"},
    {U"少なくとも一つの開口を有する蓋。",
     U"前記少なくとも一つの開口が円形である、請求項１に記載の蓋。", U""},
    {U"少なくとも一つの開口を有する蓋。", U"前記開口の縁部に突起を有する、請求項１に記載の蓋。",
     U""},
    {U"複数の電極を備えるセンサ。",
     U"前記各電極に電圧を印加する電源を備える、請求項１に記載のセンサ。", U""},
    {U"複数のノズルを備えるヘッド。",
     U"前記それぞれのノズルが撥水膜を有する、請求項１に記載のヘッド。", U""},
    // Ordinals: 第１ introduces 第１ only, with or without の, in either width.
    {U"第１の基板と第２の基板とを備える装置。",
     U"前記第１の基板の厚さが前記第２の基板の厚さより大きい、請求項１に記載の装置。", U""},
    {U"第１の基板を備える装置。",
     U"前記第２の基板が前記第１の基板に接合された、請求項１に記載の装置。", U"前記第２の基板"},
    {U"第１基板と第２基板とを備える装置。",
     U"前記第１の基板と前記第２の基板とが接合された、請求項１に記載の装置。", U""},
    {U"第1の基板を備える装置。", U"前記第１の基板が透明である、請求項１に記載の装置。", U""},
    {U"第１及び第２の電極を備えるセンサ。", U"前記第２の電極が接地された、請求項１に記載のセンサ。",
     U""},
    // 所定 names a particular value: a bare 閾値 does not introduce it.
    {U"温度が所定の閾値を超えたときに警報を出力する装置。",
     U"前記所定の閾値は使用者が設定可能である、請求項１に記載の装置。", U""},
    {U"温度が所定の閾値を超えたときに警報を出力する装置。",
     U"前記所定閾値は変更可能である、請求項１に記載の装置。", U""},
    {U"温度が閾値を超えたときに警報を出力する装置。",
     U"前記所定の閾値は変更可能である、請求項１に記載の装置。", U"前記所定の閾値"},
    // Nouns sharing their last part: 陰極及び陽極材料 names 陰極材料 too.
    {U"陰極及び陽極材料を含む電極材料を分離する方法。",
     U"前記陰極材料がニッケルを含む、請求項１の方法。", U""},
    // A verb as modifier: both the verb and the noun after it must stand before.
    {U"銅を回収する工程を含む方法。",
     U"前記回収された銅を電解精製する工程をさらに含む請求項１に記載の方法。", U""},
    {U"回収された銅を溶解する方法。", U"前記回収された銅の純度が高い請求項１に記載の方法。", U""},
    {U"銅を含む廃液を処理する方法。", U"前記回収された銅の純度が高い請求項１に記載の方法。",
     U"前記回収された銅"},
    {U"電池を小片に細断する工程を含む方法。",
     U"前記細断した電池の小片を水に浸漬する請求項１に記載の方法。", U""},
    {U"微細な電極材料を分離する方法。",
     U"前記回収されたより微細な電極材料中の不純物が少ない、請求項１の方法。",
     U"前記回収されたより微細な電極材料中"},
    {U"ニッケルを析出させ、固液分離する方法。",
     U"前記固液分離された前記ニッケルを乾燥する、請求項１に記載の方法。", U""},
    {U"ニッケルを析出させる方法。", U"前記回収された前記ニッケルを乾燥する、請求項１に記載の方法。",
     U"前記回収された"},
    // A noun made from a verb refers to the verb.
    {U"鋼板を焼き戻す工程を含む方法。",
     U"前記焼き戻しの温度が２００℃である、請求項１に記載の方法。", U""},
    {U"蓋を本体に取り付ける方法。", U"前記取り付けがねじによる、請求項１に記載の方法。", U""},
    // A character the filing refuses is no part of the term.
    {U"ローラ①を備える装置。", U"前記ローラ②が回転する、請求項１に記載の装置。", U""},
    {U"", U"前記ローラ②が回転する装置。", U"前記ローラ"},
    // Amounts and bounds after the name.
    {U"樹脂と充填材とを含む組成物。",
     U"前記樹脂１００質量部に対して前記充填材を５質量部含む、請求項１に記載の組成物。", U""},
    {U"温度を検出し、閾値と比較する装置。",
     U"前記温度が前記閾値以上のときに停止する、請求項１に記載の装置。", U""},
    {U"ＬｉＣｏＯ２を含む正極。",
     U"前記ＬｉＣｏＯ２の粒径が５μｍ以下である、請求項１に記載の正極。", U""},
    // A step named by what it does.
    {U"混合物を機械的かき混ぜによって処理する方法。",
     U"前記機械的かき混ぜステップが撹拌機によって行われる、請求項１の方法。", U""},
    {U"原料を混合する工程を含む方法。", U"前記混合工程が常温で行われる請求項１に記載の方法。", U""},
    {U"原料を混合する工程を含む方法。", U"前記乾燥工程を真空下で行う請求項１に記載の方法。",
     U"前記乾燥工程"},
    // A 前記 reference introduces nothing, neither in the claim depended on nor
    // twice in one claim (one finding per term).
    {U"前記回収率が高い方法。", U"前記回収率が９５％以上である請求項１に記載の方法。",
     U"前記回収率"},
    {U"", U"前記回収率が９０％以上であり、前記回収率を測定する工程を含む方法。", U"前記回収率"},
    {U"", U"前記ボルトと前記ナットとを締結する方法。", U"前記ボルト|前記ナット"},
};

std::vector<AntecedentClaim> ClaimsOf(const Fragment& f) {
    std::vector<AntecedentClaim> claims(3);
    claims[1].AppendLine(f.parent, 1);
    claims[2].AppendLine(f.claim, 2);
    if (!claims[1].text.empty()) claims[2].parents = {1};
    return claims;
}

std::string Utf8(std::u32string_view text) { return CodePointsToUtf8(text); }

TEST(ClaimsAntecedents, TableOfClaimFragments) {
    const AntecedentRules rules;
    ASSERT_GE(std::size(kFragments), 40u);
    for (const Fragment& f : kFragments) {
        std::u32string missing;
        for (const MissingAntecedent& m : FindMissingAntecedents(ClaimsOf(f), rules)) {
            if (m.claim != 2) continue;  // a defect of claim 1 itself is claim 1's finding
            if (!missing.empty()) missing += U"|";
            missing += m.term;
        }
        EXPECT_EQ(Utf8(missing), Utf8(f.missing)) << Utf8(f.parent) << " / " << Utf8(f.claim);
    }
}

TEST(ClaimsAntecedents, TermsEndAtParticlesAndKeepTheirInnerNo) {
    const AntecedentRules rules;
    const std::u32string
        text =
            U"前記懸濁物中の前記より微細な電極材料を前記極性溶媒から単離し、前記基板の表面及び"
            U"前記少なくとも一つの開口にかけて前記の部材",
        expected[] = {U"懸濁物中",   U"より微細な電極材料",   U"極性溶媒",
                      U"基板の表面", U"少なくとも一つの開口", U"部材"};
    const std::vector<AntecedentTerm> terms = ReadAntecedentTerms(text, rules);
    ASSERT_EQ(terms.size(), std::size(expected));
    for (std::size_t i = 0; i < terms.size(); ++i)
        EXPECT_EQ(Utf8(terms[i].term), Utf8(expected[i]));
    EXPECT_EQ(terms[0].at, 0u);
}

// Claim 4 cites 1 to 3; only claim 2 (and so claim 3, which depends on it)
// names the cover. Claim 5 depends on 4 only and inherits every path.
TEST(ClaimsAntecedents, MultipleDependentClaimNamesTheCitedClaimsThatLackTheTerm) {
    const AntecedentRules rules;
    std::vector<AntecedentClaim> claims(6);
    claims[1].AppendLine(U"容器本体を備える容器。", 3);
    claims[2].AppendLine(U"蓋をさらに備える請求項１に記載の容器。", 5);
    claims[3].AppendLine(U"取手をさらに備える請求項２に記載の容器。", 7);
    claims[4].AppendLine(U"請求項１～３のいずれか１項に記載の容器であって、", 9);
    claims[4].AppendLine(U"前記蓋が前記容器本体に螺合し、前記取手が前記蓋に固定された容器。", 10);
    claims[5].AppendLine(U"前記容器本体が樹脂からなる請求項４に記載の容器。", 12);
    claims[2].parents = {1};
    claims[3].parents = {2};
    claims[4].parents = {1, 2, 3};
    claims[5].parents = {4};
    const std::vector<MissingAntecedent> missing = FindMissingAntecedents(claims, rules);
    ASSERT_EQ(missing.size(), 2u);
    EXPECT_EQ(missing[0].claim, 4);
    EXPECT_EQ(Utf8(missing[0].term), "前記蓋");
    EXPECT_EQ(missing[0].parentsLacking, (std::vector<int>{1}));
    EXPECT_EQ(missing[0].layoutLine, 10);
    EXPECT_EQ(Utf8(missing[1].term), "前記取手");
    EXPECT_EQ(missing[1].parentsLacking, (std::vector<int>{1, 2}));
}

// Several hundred claims citing one another: each wording is searched once per claim.
TEST(ClaimsAntecedents, LongChainsOfDependentClaims) {
    const AntecedentRules rules;
    std::vector<AntecedentClaim> claims(201);
    claims[1].AppendLine(U"親骨と中棒とを備える傘。", 1);
    for (int c = 2; c <= 200; ++c) {
        claims[c].AppendLine(U"前記親骨が前記中棒に沿って摺動し、前記ろくろが固定される傘。", c);
        claims[c].parents = {c - 1, c / 2};
    }
    const std::vector<MissingAntecedent> missing = FindMissingAntecedents(claims, rules);
    ASSERT_EQ(missing.size(), 199u);
    EXPECT_EQ(Utf8(missing.back().term), "前記ろくろ");
}

}  // namespace
}  // namespace kiran

namespace kiran {
namespace {

// Claim numbers as the dependency messages write them (３, 12), the cited
// claims joined by 、.
TEST(ClaimsAntecedents, MessageNamesTheClaimAndTheCitedClaimsLackingTheTerm) {
    MissingAntecedent missing;
    missing.claim = 19;
    missing.term = U"前記回収率";
    EXPECT_EQ(SjisToUtf8(AntecedentMessage(missing)),
              "請求項19の「前記回収率」に先行する記載がありません");
    missing.claim = 4;
    missing.term = U"前記取手";
    missing.parentsLacking = {1, 12};
    EXPECT_EQ(SjisToUtf8(AntecedentMessage(missing)),
              "請求項４の「前記取手」に先行する記載がありません（請求項１、12を引用する場合）");
}

// A byte pair that is no character (a lead byte before "!") leaves the claim to
// the slower decoding, which must find and place the same terms.
TEST(ClaimsAntecedents, ClaimWithAByteOutsideTheCharacterSetFindsTheSameTerms) {
    const std::vector<std::string> bodies = {
        "容器本体を備える容器。", "前記蓋が前記容器本体に螺合する請求項１に記載の容器。"};
    auto run = [&](const std::string& tail) {
        testing::ClaimsRun claims;
        claims.state.settings.SetOption("antecedents", true);
        claims.result.workFile = claims.dir.File("doc.txt");
        std::string bytes;
        for (const std::string& line : testing::DescriptionWithClaims(bodies)) {
            bytes += Sj(line);
            if (line.find("螺合") != std::string::npos) bytes += tail;
            bytes += "\r\n";
        }
        testing::WriteBytes(claims.result.workFile, bytes);
        claims.AnalyzeLines(static_cast<int>(bodies.size()));
        std::vector<std::string> found;
        for (const Finding& finding : claims.listing.Findings()) {
            found.push_back(std::to_string(finding.position) + " " + SjisToUtf8(finding.message));
        }
        return found;
    };
    const std::vector<std::string> clean = run("");
    ASSERT_EQ(clean.size(), 1u);
    EXPECT_NE(clean[0].find("請求項２の「前記蓋」に先行する記載がありません"), std::string::npos);
    EXPECT_EQ(run("\x88!"), clean);
}

}  // namespace
}  // namespace kiran
