#pragma once
// What Ctrl+C copies from a grid: the selected cells, a line a row from the top, the cells of
// a row left to right between tabs, every line ended by "\n", which a spreadsheet pastes as a
// table. A cell that the table does not have, or every cell without a table, is empty: two
// cells of one row then give "\t\n". TableText is the same text of every cell, which the page
// reads its whole grid by (SplitTableText in web/page/table_text.js).

#include "core/cell_source.h"
#include "rules/grid_selection.h"

#include <string>

namespace race {

std::string SelectedText(const GridSelection& selection, const TCellSource* table);
// Into `text`, which keeps its room from call to call.
void TableText(const TCellSource& table, std::string& text);

}  // namespace race
