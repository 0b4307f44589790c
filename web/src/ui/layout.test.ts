import { readdirSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { describe, expect, it } from 'vitest';
import { layoutVariables, setLayoutVariables } from './layout';

const styles = path.resolve(__dirname, '../styles');
const sheet = readdirSync(styles)
  .filter((f) => f.endsWith('.css'))
  .map((f) => readFileSync(path.join(styles, f), 'utf8'))
  .join('\n');

describe('the layout numbers shared with the style sheet', () => {
  it.each(Object.keys(layoutVariables))('%s is used by the style sheet and set only by the code', (name) => {
    expect(sheet).toContain(`var(${name})`);
    expect(sheet).not.toMatch(new RegExp(`${name}\\s*:`));
  });

  it('sets every one on the root it is given', () => {
    const root = document.createElement('div');
    setLayoutVariables(root);
    expect(root.style.getPropertyValue('--cell-aspect')).toBe('1.08');
    expect(root.style.getPropertyValue('--person-card-min')).toBe('150px');
  });
});
