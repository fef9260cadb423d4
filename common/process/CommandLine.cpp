#include "common/process/CommandLine.h"

namespace common {

namespace {

constexpr char quote = '"';

// Bytes compare unsigned: codes above 127 are ordinary characters.
bool isSeparator(char c) { return static_cast<unsigned char>(c) <= 32; }

class LineReader {
public:
    explicit LineReader(std::string_view line) : line_(line.substr(0, line.find('\0'))) {}

    // Moves past separators and empty quotations; false at the end of the line.
    bool skipToToken()
    {
        for (;;) {
            while (pos_ < line_.size() && isSeparator(line_[pos_]))
                ++pos_;
            if (pos_ >= line_.size())
                return false;
            if (line_[pos_] != quote)
                return true;
            // A closed empty pair, or a lone quote that ends the line, is an
            // empty quotation: never a token of its own.
            if (pos_ + 1 == line_.size() || line_[pos_ + 1] == quote)
                pos_ += 2;
            else
                return true;
        }
    }

    std::string readToken()
    {
        std::string token;
        while (pos_ < line_.size() && !isSeparator(line_[pos_])) {
            if (line_[pos_] == quote) {
                ++pos_;
                while (pos_ < line_.size() && line_[pos_] != quote)
                    token += line_[pos_++];
                if (pos_ < line_.size())
                    ++pos_;
            } else {
                token += line_[pos_++];
            }
        }
        return token;
    }

private:
    std::string_view line_;
    std::size_t pos_ = 0;
};

}  // namespace

std::vector<std::string> splitCommandLine(std::string_view line)
{
    std::vector<std::string> tokens;
    LineReader reader(line);
    while (reader.skipToToken())
        tokens.push_back(reader.readToken());
    return tokens;
}

std::string commandLineToken(std::string_view line, std::size_t n)
{
    LineReader reader(line);
    for (std::size_t index = 0; reader.skipToToken(); ++index) {
        std::string token = reader.readToken();
        if (index == n)
            return token;
    }
    return {};
}

std::size_t commandLineParameterCount(std::string_view line)
{
    const std::size_t tokens = splitCommandLine(line).size();
    return tokens == 0 ? 0 : tokens - 1;
}

}  // namespace common
