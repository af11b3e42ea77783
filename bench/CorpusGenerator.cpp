/*
 * Builds C source text from a seeded random engine and saves it as numbered files.
 * GenerateSourceFile owns the engine and makes one FunctionWriter per function; every choice of
 * type, name, bound or constant is a draw from that engine. The order of the draws therefore
 * decides the text, and one draw added or moved changes everything after it. GenerateCorpus gives
 * each file a seed of its own, so its files differ from each other.
 */
#include "CorpusGenerator.h"

#include <fstream>
#include <random>
#include <vector>

namespace tessel::bench {

namespace {

const std::vector<std::string> kTypes = {"int", "long", "double", "unsigned int", "char *",
                                         "size_t", "short", "float"};
const std::vector<std::string> kWords = {"count", "total", "index", "limit", "offset", "width",
                                         "height", "value", "flags", "state", "delta", "scale",
                                         "first", "last", "size", "step", "sum", "mask"};

class FunctionWriter {
public:
    FunctionWriter(std::mt19937& random, int number) : random_(random), number_(number) {}

    // Every piece is appended to text in a statement of its own: the pieces
    // draw from random_, so their order must not be left to the compiler.
    std::string Write() {
        PickLocals();
        const std::string number = std::to_string(number_);
        std::string text = "/* Step " + number + " of the pipeline: \"" + Pick(kWords) + "\" handling. */\n";
        text += "static int stage_" + number + "(int input, const char *name)\n{\n";
        for (size_t i = 0; i < locals_.size(); ++i) text += "    " + types_[i] + " " + locals_[i] + ";\n";
        text += '\n';
        AddAssignmentRun(text);
        AddLoop(text);
        AddAssignmentRun(text);
        text += "    printf(\"%s: %d\\n\", name, input);\n";
        text += "    return input + (int)" + Local() + ";\n}\n\n";
        return text;
    }

private:
    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    const std::string& Pick(const std::vector<std::string>& words) {
        return words[static_cast<size_t>(Between(0, static_cast<int>(words.size()) - 1))];
    }
    const std::string& Local() { return locals_[static_cast<size_t>(Between(0, static_cast<int>(locals_.size()) - 1))]; }

    void PickLocals() {
        const int count = Between(2, 9);
        for (int i = 0; i < count; ++i) {
            const std::string& type = Pick(kTypes);
            // For "char *" the last two characters are dropped from the type and the star goes in
            // front of the name, giving "char" and "*count_0". The leading star later marks the
            // local as a pointer for AddAssignmentRun.
            const bool pointer = type.back() == '*';
            types_.push_back(pointer ? type.substr(0, type.size() - 2) : type);
            // Pick may return the same word twice; the index at the end keeps the names in one
            // function distinct, as in sum_1 and sum_4.
            locals_.push_back((pointer ? "*" : "") + Pick(kWords) + "_" + std::to_string(i));
        }
    }

    // Only non-pointer locals are assigned, so the run stays plain.
    void AddAssignmentRun(std::string& text) {
        const int count = Between(1, 4);
        for (int i = 0; i < count; ++i) {
            const std::string& target = Local();
            // A pointer uses up its turn, so a run can be shorter than count or even empty.
            if (target[0] == '*') continue;
            text += "    " + target + " = ";
            text += Between(0, 1) ? "input" : std::to_string(Between(0, 99));
            text += ";\n";
        }
    }

    void AddLoop(std::string& text) {
        text += "    for (input = 0; input < ";
        text += std::to_string(Between(4, 64));
        text += "; input++) {\n"
                "        if (name[input % 8] == 'x')\n"
                "            input += 2;\n"
                "    }\n";
    }

    // A reference, so that each function goes on where the last one stopped; with a copy, all
    // functions of a file would get the same draws.
    std::mt19937& random_;
    int number_;
    std::vector<std::string> types_;
    std::vector<std::string> locals_;
};

}  // namespace

std::string GenerateSourceFile(uint32_t seed, size_t targetBytes) {
    std::mt19937 random(seed);
    std::string text = "#include <stdio.h>\n#include <stddef.h>\n\n";
    // The size is tested before each whole function, so the text ends at or just past targetBytes
    // and no function is cut.
    for (int number = 0; text.size() < targetBytes; ++number) text += FunctionWriter(random, number).Write();
    return text;
}

size_t GenerateCorpus(const std::filesystem::path& folder, size_t totalBytes, size_t fileBytes) {
    std::filesystem::create_directories(folder);
    size_t written = 0;
    for (uint32_t file = 0; written < totalBytes; ++file) {
        // The seed is the file's number plus one: unit0.c comes from seed 1.
        const std::string text = GenerateSourceFile(file + 1, fileBytes);
        std::ofstream(folder / ("unit" + std::to_string(file) + ".c"), std::ios::binary) << text;
        written += text.size();
    }
    return written;
}

}  // namespace tessel::bench
