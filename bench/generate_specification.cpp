// `generate_specification [--layout old|current] FILE MEGABYTES`: writes a
// generated filing of about that size (10^6 bytes) whose paragraphs name parts
// by reference numerals, for the whole-process measurements of
// bench/whole-process. The old layout (the default) is one description with
// its claims inside; today's layout puts the claims, the abstract and the
// drawings in documents of their own after the description.
#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>

#include "support/current_layout_generator.h"
#include "support/document_generator.h"

int main(int argc, char** argv) {
    bool current = false;
    int first = 1;
    if (argc > 2 && std::string(argv[1]) == "--layout") {
        const std::string layout = argv[2];
        if (layout != "old" && layout != "current") {
            std::cerr << "generate_specification: --layout takes old or current\n";
            return 2;
        }
        current = layout == "current";
        first = 3;
    }
    if (argc - first != 2) {
        std::cerr << "usage: generate_specification [--layout old|current] FILE MEGABYTES\n";
        return 2;
    }
    const char* path = argv[first];
    const double megabytes = std::atof(argv[first + 1]);
    if (megabytes <= 0) {
        std::cerr << "generate_specification: MEGABYTES must be positive\n";
        return 2;
    }
    // A text paragraph with its share of numbers and headings is about 175
    // bytes in the old layout and 205 in today's (its own number line); the
    // claims grow with the document.
    const int paragraphs = static_cast<int>(megabytes * 1e6 / (current ? 205 : 175));
    const int claims = std::max(5, paragraphs / 200);
    const kiran::bench::GeneratedSpec spec =
        current ? kiran::bench::GenerateCurrentSpecification(path, paragraphs, claims, 190)
                : kiran::bench::GenerateSpecification(path, paragraphs, claims, 190, true);
    std::cout << spec.path << " " << spec.bytes << "\n";
    return 0;
}
