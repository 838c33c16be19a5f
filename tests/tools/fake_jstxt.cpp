// Stands in for the Ichitaro converter in tests: called as
// fake_jstxt <document> <text>, it writes a known Shift-JIS text followed by the
// number of arguments it got and the document path, so a test sees that a path
// with blanks or ";" arrived as one argument. A document holding "NOWRITE"
// makes it exit without writing.
#include <fstream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    std::ifstream document(argv[1], std::ios::binary);
    const std::string content((std::istreambuf_iterator<char>(document)),
                              std::istreambuf_iterator<char>());
    if (content.find("NOWRITE") != std::string::npos) return 1;
    std::ofstream out(argv[2], std::ios::binary);
    // 【書類名】明細書
    out << "\x81\x79\x8F\x91\x97\xDE\x96\xBC\x81\x7A\x96\xBE\x8D\xD7\x8F\x91\r\n";
    out << "argc=" << argc << "\r\n";
    out << "document=" << argv[1] << "\r\n";
    return 0;
}
