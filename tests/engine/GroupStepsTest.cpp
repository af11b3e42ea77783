/*
 * Checks how bits are carried in the order of a group's items: an order has a rank among all
 * orders of the same items, and that rank in binary gives the bits. The helpers put a group into a
 * GroupFixture, set OpMode and call ApplyGroupOperation; Write returns the reordered text and Read
 * the bits, so the round-trip tests feed one into the other. Message position and bit total live
 * in the fixture's state and carry over between groups. The last tests take the number, buffer and
 * position functions singly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/GroupFixture.h"
#include "decimal/DecimalArithmetic.h"
#include "engine/GroupCoder.h"
#include "support/WideDecimal.h"

namespace tessel {
namespace {

using testing::GroupFixture;

constexpr int32_t kRead = 1;
constexpr int32_t kWrite = 3;
constexpr int32_t kCapacity = 4;

// Entry n - 1 is floor(log2(n!)), the bits that n items can carry: 4 items have 24 orders, and 16
// <= 24 < 32 gives 4. The last entry, for 21 items, is 65, so a rank can need more than 64 bits.
const std::vector<int32_t> kBitsOfGroup = {0,  1,  2,  4,  6,  9,  12, 15, 18, 21, 25,
                                           28, 32, 36, 40, 44, 48, 52, 56, 61, 65};

// Two digits keep the text order of the names equal to their number order: v09 sorts before v10.
std::string Name(int i) { return (i < 10 ? "v0" : "v") + std::to_string(i); }

// n declaration names in a source order that is not the canonical one (23 is
// prime to every n up to 21, so this is a permutation).
std::vector<std::string> ScrambledNames(int n) {
    std::vector<std::string> names;
    for (int i = 1; i <= n; ++i) names.push_back(Name((i * 23) % n + 1));
    return names;
}

std::string DeclarationLines(const std::vector<std::string>& names) {
    std::string text;
    for (const auto& name : names) text += "int " + name + ";\r\n";
    return text;
}

// The names of declaration lines "int name;" CR LF, in file order.
std::vector<std::string> NamesOfLines(const std::string& text) {
    std::vector<std::string> names;
    for (size_t start = 0; start < text.size();) {
        // For "int a;\r\n" the search finds 5, the name is the one character at 4, and the next
        // line starts at 8. The text must consist of such lines only.
        const size_t end = text.find(";\r\n", start);
        names.push_back(text.substr(start + 4, end - start - 4));
        start = end + 3;
    }
    return names;
}

// Runs one write over the group already in f, with bits as the whole message, and returns the text
// produced. The result must be false, since true means that the group was cut short.
std::string Write(GroupFixture& f, const std::string& bits) {
    f.SetMessage(bits);
    f.state.OpMode = kWrite;
    Tlexemma lexeme;
    EXPECT_FALSE(ApplyGroupOperation(f.state, lexeme));
    return f.Output();
}

std::string WriteDeclarations(const std::vector<std::string>& names, const std::string& bits) {
    GroupFixture f;
    f.Declarations(names);
    return Write(f, bits);
}

std::string Read(GroupFixture& f) {
    f.state.OpMode = kRead;
    Tlexemma lexeme;
    EXPECT_FALSE(ApplyGroupOperation(f.state, lexeme));
    return f.Result();
}

std::string ReadDeclarations(const std::vector<std::string>& names) {
    GroupFixture f;
    f.Declarations(names);
    return Read(f);
}

TEST(GroupSteps, BitsOfAGroupOfOneToTwentyOneItems) {
    for (int n = 1; n <= 21; ++n) {
        GroupFixture f;
        f.state.OpMode = kCapacity;
        // Starting from 5 shows that the group's bits are added to the total and do not replace
        // it.
        f.state.TotalBits = 5;
        f.Declarations(ScrambledNames(n));
        Tlexemma lexeme;
        EXPECT_FALSE(ApplyGroupOperation(f.state, lexeme));
        const int32_t bits = kBitsOfGroup[static_cast<size_t>(n - 1)];
        EXPECT_EQ(f.state.TotalBits, 5 + bits) << n;
        EXPECT_EQ(f.state.TraceList, std::vector<std::string>{std::to_string(bits)}) << n;
        EXPECT_EQ(f.state.GroupCount, 0) << n;
    }
}

TEST(GroupSteps, EmptyGroupDoesNothingAndUnknownModeGivesTheDefault) {
    for (int32_t mode : {kRead, kWrite, kCapacity}) {
        GroupFixture f;
        f.state.OpMode = mode;
        f.state.PermCode[0] = 9;
        Tlexemma lexeme;
        EXPECT_FALSE(ApplyGroupOperation(f.state, lexeme, true));
        EXPECT_EQ(f.state.PermCode[0], 0);
        EXPECT_TRUE(f.state.TraceList.empty());
        EXPECT_EQ(f.state.TotalBits, 0);
    }
    GroupFixture f;
    f.Declarations({"b", "a"});
    Tlexemma lexeme;
    // OpMode keeps the fixture's own value here: the result is whatever default is passed, and
    // both items stay in the group.
    EXPECT_TRUE(ApplyGroupOperation(f.state, lexeme, true));
    EXPECT_FALSE(ApplyGroupOperation(f.state, lexeme, false));
    EXPECT_EQ(f.state.GroupCount, 2);
    EXPECT_TRUE(f.state.TraceList.empty());
}

TEST(GroupSteps, ThreeItemsWorkedExample) {
    struct Case {
        std::string bits;
        std::vector<std::string> written;
    };
    // Three items have 3! = 6 orders and so carry 2 bits, which reach ranks 0 to 3 in text order:
    // "10" is 2, the third order, Y X Z.
    const std::vector<Case> cases = {
        {"00", {"X", "Y", "Z"}},
        {"01", {"X", "Z", "Y"}},
        {"10", {"Y", "X", "Z"}},
        {"11", {"Y", "Z", "X"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WriteDeclarations({"Z", "X", "Y"}, c.bits), DeclarationLines(c.written)) << c.bits;
        EXPECT_EQ(ReadDeclarations(c.written), c.bits) << c.bits;
    }
    // Never written; ranks 4 and 5 lose their last binary digit.
    EXPECT_EQ(ReadDeclarations({"Z", "X", "Y"}), "10");
    EXPECT_EQ(ReadDeclarations({"Z", "Y", "X"}), "10");
}

TEST(GroupSteps, FourItemsWithBits1000) {
    GroupFixture f;
    f.Declarations({"d", "c", "b", "a"});
    // 1000 is 8 = 1 * 3! + 1 * 2! + 0: the second of a b c d is b, the second of a c d is c, then
    // a and d follow in order. PermCode holds the same choice as canonical positions, 2 3 1 4.
    EXPECT_EQ(Write(f, "1000"), DeclarationLines({"b", "c", "a", "d"}));
    EXPECT_EQ(std::vector<int32_t>(f.state.PermCode.begin(), f.state.PermCode.begin() + 4),
              (std::vector<int32_t>{2, 3, 1, 4}));
}

TEST(GroupSteps, FiveItemsInReverseOrderReadAsTheTopSixOfSevenDigits) {
    // The reverse order is the last of 5! = 120, rank 119, binary 1110111. A group of five carries
    // 6 bits, so the last digit is dropped.
    EXPECT_EQ(ReadDeclarations({"e", "d", "c", "b", "a"}), "111011");
}

TEST(GroupSteps, GroupOfOneCarriesNothing) {
    GroupFixture f;
    f.Declarations({"only"});
    EXPECT_EQ(Write(f, "1"), "int only;\r\n");
    EXPECT_EQ(f.state.MessagePos, 0u);
    EXPECT_EQ(f.state.TraceList, std::vector<std::string>{"0"});
    EXPECT_EQ(ReadDeclarations({"only"}), "");
}

TEST(GroupSteps, MessageEndsInsideTheSecondGroup) {
    GroupFixture f;
    f.SetMessage("101");
    f.state.OpMode = kWrite;
    const std::vector<std::vector<std::string>> groups = {
        {"c", "b", "a"}, {"g", "f", "e", "d"}, {"i", "h"}};
    std::vector<std::string> written;
    std::vector<uint32_t> consumed;
    for (const auto& group : groups) {
        f.state.Output.clear();
        f.Declarations(group);
        Tlexemma lexeme;
        ApplyGroupOperation(f.state, lexeme);
        written.push_back(f.Output());
        consumed.push_back(f.state.MessagePos);
    }
    // The first group takes "10". The second needs 4 bits and finds only "1", filled up to 1000.
    // The third finds nothing and is written in canonical order.
    EXPECT_EQ(consumed, (std::vector<uint32_t>{2, 3, 3}));
    EXPECT_EQ(written, (std::vector<std::string>{DeclarationLines({"b", "a", "c"}),
                                                 DeclarationLines({"e", "f", "d", "g"}),
                                                 DeclarationLines({"h", "i"})}));
    GroupFixture reader;
    reader.state.OpMode = kRead;
    for (const auto& text : written) {
        reader.Declarations(NamesOfLines(text));
        Tlexemma lexeme;
        ApplyGroupOperation(reader.state, lexeme);
    }
    // Reading cannot tell the filling from the message: it returns 2 + 4 + 1 = 7 bits, the message
    // 101 and four zeros.
    EXPECT_EQ(reader.Result(), "10" "1000" "0");
    EXPECT_EQ(reader.state.TotalBits, 7);
}

// Bit strings of width bits: all 0, all 1, only the top bit, only the
// bottom bit, and alternating bits.
std::vector<std::string> SpreadOfValues(int32_t bits) {
    const auto width = static_cast<size_t>(bits);
    if (width == 0) return {""};
    std::string top(width, '0');
    top.front() = '1';
    std::string bottom(width, '0');
    bottom.back() = '1';
    std::string alternating;
    for (size_t i = 0; i < width; ++i) alternating += i % 2 == 0 ? '1' : '0';
    return {std::string(width, '0'), std::string(width, '1'), top, bottom, alternating};
}

TEST(GroupSteps, DeclarationGroupsRoundTrip) {
    for (int n = 1; n <= 21; ++n) {
        const int32_t bits = kBitsOfGroup[static_cast<size_t>(n - 1)];
        for (const auto& value : SpreadOfValues(bits)) {
            const std::string written = WriteDeclarations(ScrambledNames(n), value);
            std::vector<std::string> names = NamesOfLines(written);
            EXPECT_TRUE(std::is_permutation(names.begin(), names.end(), ScrambledNames(n).begin()));
            EXPECT_EQ(ReadDeclarations(names), value) << n;
        }
    }
}

// Statements "sNN=NN;" take two rows each (head and closing row), so the
// 21-entry table holds at most ten of them.
std::string StatementText(const std::vector<std::string>& names) {
    std::string text;
    // "v03" becomes " sv03=03;". The statements share no name or number, because a shared one
    // would cut the group.
    for (const auto& name : names) text += " s" + name + "=" + name.substr(1) + ";";
    return text;
}

TEST(GroupSteps, StatementGroupsRoundTrip) {
    for (int n = 1; n <= 10; ++n) {
        const int32_t bits = kBitsOfGroup[static_cast<size_t>(n - 1)];
        const std::string source = StatementText(ScrambledNames(n));
        for (const auto& value : SpreadOfValues(bits)) {
            GroupFixture writer;
            writer.Statements(source);
            const std::string written = Write(writer, value);
            EXPECT_EQ(written.size() + 1, source.size()) << n;  // the leading blank is not copied
            GroupFixture reader;
            reader.Statements(" " + written);
            EXPECT_EQ(Read(reader), value) << n;
            EXPECT_EQ(writer.state.MessagePos, static_cast<uint32_t>(bits)) << n;
        }
    }
}

TEST(GroupSteps, CutStatementGroupCopiesTheRejectedStatementUnchanged) {
    // c=x shares x with a=x, so the group ends after two statements, which carry 1 bit. With "1"
    // they change places and the blank before b moves with it; c=x follows as it stood.
    for (const auto& [bits, expected] : std::vector<std::pair<std::string, std::string>>{
             {"1", " b=y;a=x; c=x;"}, {"0", "a=x; b=y; c=x;"}}) {
        GroupFixture f;
        f.Statements(" a=x; b=y; c=x;");
        f.SetMessage(bits);
        f.state.OpMode = kWrite;
        Tlexemma lexeme{3, "y"};
        EXPECT_TRUE(ApplyGroupOperation(f.state, lexeme));
        EXPECT_EQ(f.Output(), expected);
        EXPECT_EQ(lexeme.position, 15);
        EXPECT_EQ(lexeme.text, ";");
        EXPECT_EQ(f.state.GroupCount, 0);
    }
}

TEST(GroupSteps, CutGroupIsReportedByEveryStep) {
    for (int32_t mode : {kRead, kCapacity}) {
        GroupFixture f;
        f.Statements(" a=x; b=x;");
        f.state.OpMode = mode;
        Tlexemma lexeme;
        EXPECT_TRUE(ApplyGroupOperation(f.state, lexeme)) << mode;
        EXPECT_EQ(lexeme.position, 10) << mode;
        // Only a=x is left in the group, and one item carries 0 bits.
        EXPECT_EQ(f.state.TraceList, std::vector<std::string>{"0"}) << mode;
    }
}

using testing::WideDecimal;

// Builds ranks such as 21! from text, because they are too large for a 64-bit literal. The text
// must be decimal digits; an empty one gives 0.
Rank FromDecimal(const std::string& digits) {
    Rank value = 0;
    for (const char digit : digits) value = value * 10 + static_cast<Rank>(digit - '0');
    return value;
}

TEST(Bits, BitsToNumberReadsPositionOneAsTheTopBit) {
    using namespace std::string_literals;
    // Position 0 is no bit, and reading stops at the first NUL after it: "0110", NUL, "11" is 6.
    // The literals are split because \0 directly before such digits would be read as a longer
    // octal escape.
    EXPECT_EQ(WideDecimal(BitsToNumber("\0"s "1011" "\0"s)), "11");
    EXPECT_EQ(WideDecimal(BitsToNumber("\0"s "0110\0" "11"s)), "6");
    EXPECT_EQ(WideDecimal(BitsToNumber("\0\0"s)), "0");
    EXPECT_EQ(WideDecimal(BitsToNumber("")), "0");
    EXPECT_EQ(WideDecimal(BitsToNumber("\0"s + std::string(65, '1') + "\0"s)),
              SubtractStr(PowerStr("2", "65"), "1"));
}

TEST(Bits, FactorialsAreExactUpTo21) {
    for (int32_t n = 0; n <= 21; ++n)
        EXPECT_EQ(WideDecimal(Factorial(n)), FactorialStr(std::to_string(n))) << n;
    EXPECT_EQ(WideDecimal(Factorial(21)), "51090942171709440000");
}

TEST(Bits, NumberToBitsAlignsToTheWidth) {
    using namespace std::string_literals;
    struct Case {
        std::string value;
        int32_t width;
        std::string expected;  // the buffer after a caller filled 1..width with "0"
    };
    // Digits that fit end at position width: 5 in 6 gives 000101, the zeros being the caller's
    // filling. 4 in 2 has a digit too many, so it starts at position 1 and runs past the width.
    // With width 0 the single digit lands on position 0, and width -1 writes from position 1
    // without alignment.
    const std::vector<Case> cases = {
        {"5", 6, "\0" "000101" "\0\0"s},
        {"1", 4, "\0" "0001" "\0\0"s},
        {"0", 0, "0" "\0\0"s},
        {"4", 2, "\0" "100" "\0"s},  // three digits in a two-bit group
        {"6", -1, "\0" "110" "\0"s},
        {"1", -1, "\0" "1" "\0\0\0"s},
        {"36893488147419103231", 65, "\0"s + std::string(65, '1') + "\0\0"s},
    };
    for (const auto& c : cases) {
        const size_t width = static_cast<size_t>(std::max(c.width, 0));
        std::string buffer = "\0"s + std::string(width, '0') + std::string(2, '\0');
        if (c.width == -1) buffer = std::string(5, '\0');
        NumberToBits(FromDecimal(c.value), buffer, c.width);
        EXPECT_EQ(buffer, c.expected) << c.value << " in " << c.width;
    }
}

TEST(Bits, FloorLog2) {
    const std::vector<std::pair<std::string, int32_t>> cases = {
        {"0", 0}, {"1", 0}, {"2", 1}, {"3", 1}, {"4", 2}, {"1023", 9}, {"1024", 10},
        {"51090942171709440000", 65}};
    for (const auto& [value, expected] : cases) EXPECT_EQ(FloorLog2(FromDecimal(value)), expected) << value;
}

TEST(MessageBits, ReadMessageBitsFillsTheGroupThatMeetsTheEndWithZeros) {
    using namespace std::string_literals;
    GroupFixture f;
    f.SetMessage("0110");
    const std::vector<std::pair<std::string, uint32_t>> expected = {
        {"\0" "011" "\0\0"s, 3},
        {"\0" "000" "\0\0"s, 4},
        {"\0\0\0\0\0\0"s, 4},  // the message had ended: no bit characters at all
    };
    for (const auto& [buffer, position] : expected) {
        // Each call goes on at MessagePos and rebuilds the buffer as NUL, three bits, two NULs.
        // The second call finds only the last 0 of 0110 and adds two zeros.
        ReadMessageBits(f.state, 3);
        EXPECT_EQ(f.state.BitBuffer, buffer);
        EXPECT_EQ(f.state.MessagePos, position);
    }
}

TEST(Positions, TakeFreePositionAndFreeRankOfSkipTakenPositions) {
    GroupFixture f;
    EXPECT_EQ(TakeFreePosition(f.state, 2), 2);
    // With 2 taken, the second free position is 3. Then 1 and 4 are the free ones up to 4, so 4
    // has rank 2; and with 98 of 100 still free, the 98th is 100.
    EXPECT_EQ(TakeFreePosition(f.state, 2), 3);
    EXPECT_EQ(FreeRankOf(f.state, 4), 2);
    EXPECT_EQ(FreeRankOf(f.state, 1), 1);
    EXPECT_EQ(TakeFreePosition(f.state, 98), 100);
    EXPECT_TRUE(f.state.Messages.empty());
}

TEST(Positions, RequestsBeyondOneHundredShowTheError) {
    GroupFixture f;
    // Each of these requests lies outside 1 to 100: it returns 0, adds one message and marks
    // nothing as taken.
    EXPECT_EQ(TakeFreePosition(f.state, 101), 0);
    EXPECT_EQ(FreeRankOf(f.state, 101), 0);
    EXPECT_EQ(FreeRankOf(f.state, 0), 0);
    EXPECT_EQ(f.state.Messages, std::vector<std::string>(3, "Error in get function"));
    for (uint8_t flag : f.state.TakenFlags) EXPECT_EQ(flag, 0);
}

}  // namespace
}  // namespace tessel
