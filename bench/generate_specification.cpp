// `generate_specification FILE MEGABYTES`: writes a generated description of
// about that size (10^6 bytes) whose paragraphs name parts by reference
// numerals, for the whole-process measurements of bench/whole-process.
#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>

#include "support/document_generator.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: generate_specification FILE MEGABYTES\n";
        return 2;
    }
    const double megabytes = std::atof(argv[2]);
    if (megabytes <= 0) {
        std::cerr << "generate_specification: MEGABYTES must be positive\n";
        return 2;
    }
    // A text paragraph with its share of numbers and headings is about 175 bytes;
    // the claims grow with the document.
    const int paragraphs = static_cast<int>(megabytes * 1e6 / 175);
    const int claims = std::max(5, paragraphs / 200);
    const kiran::bench::GeneratedSpec spec =
        kiran::bench::GenerateSpecification(argv[1], paragraphs, claims, 190, true);
    std::cout << spec.path << " " << spec.bytes << "\n";
    return 0;
}
