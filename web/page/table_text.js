// The core's text of a whole table (TableText in rules/selected_text.h) read back into its
// cells: a line a row, each ended by "\n", its cells between tabs. The page's repaint reads the
// grid so, and the page's generator the grid it shows before the core has loaded.
export function SplitTableText(text) {
  const rows = text.split('\n');
  rows.pop();
  return rows.map((row) => row.split('\t'));
}
