#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace test_caller {

// One box of a long text: its heading and its paragraphs.
struct PanelTextBox {
    std::string heading;
    std::vector<std::string> paragraphs;

    bool operator==(const PanelTextBox&) const = default;
};

// Reads the boxes of a panel's text. A line "# Heading" starts a box; the
// lines after it are its paragraphs, separated by blank lines. The lines of
// one paragraph are joined with a single space, so the text file can keep
// short lines; spaces inside a line are kept exactly. Text before the first
// heading belongs to no box and is left out.
std::vector<PanelTextBox> parsePanelText(std::string_view text);

}  // namespace test_caller
