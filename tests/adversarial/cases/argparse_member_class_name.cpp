// A builder in the way of an argument parser: every setter returns the
// class by its own name, and its constructors stand among the setters.
// Overloads of one name keep their places.
#include <cstdio>
#include <string>

class Option {
public:
    explicit Option(std::string name) : name_(std::move(name)) {
    }
    explicit Option(double count) : name_("n"), count_(static_cast<int>(count)) {
    }
    Option& help(std::string text) {
        help_ = std::move(text);
        return *this;
    }
    Option& required() {
        required_ = true;
        return *this;
    }
    Option& nargs(int n) {
        count_ = n;
        return *this;
    }
    Option& nargs(int low, int high) {
        count_ = high - low;
        return *this;
    }
    Option copy() const {
        return Option(*this);
    }
    std::string describe() const {
        return name_ + ":" + help_ + ":" + std::to_string(count_) + (required_ ? "!" : "");
    }

private:
    std::string name_;
    std::string help_;
    int count_ = 1;
    bool required_ = false;
};

int main() {
    Option a("input");
    a.help("the file").nargs(2).required();
    Option b(3.5);
    b.nargs(1, 4);
    int shown = 0;
    for (const Option* o : {&a, &b}) {
        std::printf("%s\n", o->copy().describe().c_str());
        shown++;
    }
    return shown == 2 ? 0 : 1;
}
