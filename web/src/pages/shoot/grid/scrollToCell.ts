// Where the grid scrolls to show a cell with the least movement, worked out from the grid's
// rows instead of asking the web view for the cell's box: asking would lay out the whole grid
// first, which for a shoot of a hundred thousand pictures is a long stop on every key.

export interface RowGeometry {
  columns: number;
  // from the top of one row to the top of the next (a cell's height and the gap)
  rowPitch: number;
  gap: number;
  paddingTop: number;
}

export interface ScrollView {
  scrollTop: number;
  viewHeight: number;
}

// The scroll position that brings the cell at `position` into view, or null when it is in view
// already: a cell above the view comes to its top edge, one below it to its bottom edge (a cell
// higher than the view to its top edge).
export function scrollToCell(position: number, rows: RowGeometry, view: ScrollView): number | null {
  if (rows.columns <= 0 || rows.rowPitch <= 0) return null;
  const top = rows.paddingTop + Math.floor(position / rows.columns) * rows.rowPitch;
  const bottom = top + rows.rowPitch - rows.gap;
  if (top < view.scrollTop) return top;
  if (bottom > view.scrollTop + view.viewHeight) return Math.min(top, bottom - view.viewHeight);
  return null;
}
