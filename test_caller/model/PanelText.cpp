/*
 * Splits text into boxes in one pass over its lines, working on views of the caller's text and
 * copying only what a box keeps. A flag carried from line to line tells whether text continues a
 * paragraph or starts one.
 */
#include "test_caller/model/PanelText.h"

namespace test_caller {

namespace {

constexpr std::string_view headingMark = "# ";

std::string_view withoutTrailingSpace(std::string_view line)
{
    // Dropping '\r' makes CRLF files parse alike, and a line of only blanks becomes a paragraph
    // break.
    const auto end = line.find_last_not_of(" \t\r");
    return end == std::string_view::npos ? std::string_view() : line.substr(0, end + 1);
}

}  // namespace

std::vector<PanelTextBox> parsePanelText(std::string_view text)
{
    std::vector<PanelTextBox> boxes;
    bool paragraphOpen = false;
    while (!text.empty()) {
        const auto lineEnd = text.find('\n');
        const std::string_view line = withoutTrailingSpace(text.substr(0, lineEnd));
        text = lineEnd == std::string_view::npos ? std::string_view() : text.substr(lineEnd + 1);

        // Trailing space is already gone, so a line holding just "# " arrives as "#" and counts as
        // ordinary text.
        if (line.starts_with(headingMark)) {
            boxes.push_back({std::string(line.substr(headingMark.size())), {}});
            paragraphOpen = false;
        } else if (line.empty()) {
            paragraphOpen = false;
        } else if (!boxes.empty()) {
            auto& paragraphs = boxes.back().paragraphs;
            // An open paragraph guarantees that back() exists, since each new heading clears the
            // flag.
            if (paragraphOpen)
                paragraphs.back().append(" ").append(line);
            else
                paragraphs.emplace_back(line);
            paragraphOpen = true;
        }
    }
    return boxes;
}

}  // namespace test_caller
