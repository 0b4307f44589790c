// How the panel's keyword list is drawn near the view: runs of this many rows, drawn within this
// distance of the visible part.
export const rowsPerRun = 10;
export const nearMarginPx = 600;
