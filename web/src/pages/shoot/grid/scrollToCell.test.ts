import { describe, expect, it } from 'vitest';
import { scrollToCell } from './scrollToCell';

// 4 columns, rows 100 px apart (cells 92 px high), 12 px above the first row, a view of 300 px.
const rows = { columns: 4, rowPitch: 100, gap: 8, paddingTop: 12 };

describe('scrollToCell', () => {
  it.each([
    ['a cell in view stays', 5, 0, null],
    ['the first row at the top stays', 0, 0, null],
    ['a cell above the view comes to its top', 1, 150, 12],
    ['a cell below the view comes to its bottom', 12, 0, 12 + 300 + 92 - 300],
    ['the row just below the view', 8, 0, 212 + 92 - 300],
    ['a cell whose bottom touches the view bottom stays', 8, 4, null],
    ['a cell far below, in row 5,000', 20_003, 0, 12 + 5000 * 100 + 92 - 300],
  ])('%s', (_name, position, scrollTop, expected) => {
    expect(scrollToCell(position, rows, { scrollTop, viewHeight: 300 })).toBe(expected);
  });

  it('a cell higher than the view comes to its top edge', () => {
    expect(scrollToCell(4, { ...rows, rowPitch: 500 }, { scrollTop: 0, viewHeight: 300 })).toBe(512);
  });

  it('a grid without rows scrolls nowhere', () => {
    expect(scrollToCell(3, { ...rows, columns: 0 }, { scrollTop: 0, viewHeight: 300 })).toBeNull();
  });
});
