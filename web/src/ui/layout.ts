// The sizes of the long lists' layout that both the code placing their items and the style sheet
// drawing them need: written here once and handed to the style sheet as custom properties of the
// document's root (`setLayoutVariables`), which the style sheet uses in place of numbers.

// The shoot grid: the gap between cells and rows, and a cell's height over its width.
export const cellGap = 8;
export const cellAspect = 1.08;

// The people page's person cards: columns of at least this width, this gap between cards.
export const personCardMinWidth = 150;
export const personCardGap = 12;

// The face group cards ("Wer ist das?" and the people page's groups).
export const groupCardMinWidth = 250;
export const groupCardGap = 12;

export const layoutVariables: Readonly<Record<string, string>> = {
  '--cell-gap': `${cellGap}px`,
  '--cell-aspect': String(cellAspect),
  '--person-card-min': `${personCardMinWidth}px`,
  '--person-card-gap': `${personCardGap}px`,
  '--group-card-min': `${groupCardMinWidth}px`,
  '--group-card-gap': `${groupCardGap}px`,
};

export function setLayoutVariables(root: HTMLElement) {
  for (const [name, value] of Object.entries(layoutVariables)) root.style.setProperty(name, value);
}
