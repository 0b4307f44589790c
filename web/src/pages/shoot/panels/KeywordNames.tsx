// The completion list "kw-names" of the keyword fields: one option per keyword name, in order.
import { memo, useEffect, useState } from 'react';

// Names added to the completion list per task: a catalog of thousands of keywords fills it over
// a few dozen tasks instead of holding up the field (and the bar it stands in) for all of them.
export const namesPerTask = 250;

type Chunks = readonly (readonly string[])[];

const sameNames = (a: readonly string[], b: readonly string[]) => a.length === b.length && a.every((name, i) => name === b[i]);

// The names in chunks; a chunk with the same names as the one at its place in `before` is that
// one, so that its options are not drawn again.
export function splitNames(names: readonly string[], before: Chunks = []): Chunks {
  const chunks: (readonly string[])[] = [];
  for (let i = 0; i < names.length; i += namesPerTask) {
    const chunk = names.slice(i, i + namesPerTask);
    const old = before[chunks.length];
    chunks.push(old !== undefined && sameNames(old, chunk) ? old : chunk);
  }
  return chunks;
}

// Drawn again only when the names change, not on every key in the field; each task adds one
// chunk of options and leaves the chunks already drawn alone.
export const KeywordNames = memo(function KeywordNames({ names }: { names: readonly string[] }) {
  const [split, setSplit] = useState(() => ({ names, chunks: splitNames(names) }));
  if (split.names !== names) setSplit({ names, chunks: splitNames(names, split.chunks) });
  const { chunks } = split;
  const [shown, setShown] = useState(1);
  const more = shown < chunks.length;
  useEffect(() => {
    if (!more) return;
    const next = setTimeout(() => setShown((n) => n + 1), 0);
    return () => clearTimeout(next);
  }, [more, shown]);
  return (
    <datalist id="kw-names">
      {chunks.slice(0, shown).map((chunk, i) => (
        <NameOptions key={i} names={chunk} />
      ))}
    </datalist>
  );
});

const NameOptions = memo(function NameOptions({ names }: { names: readonly string[] }) {
  return names.map((name) => <option key={name} value={name} />);
});
