// The sponsor words: shown as typed while focused, as the saved list otherwise.
import { useState } from 'react';
import { joinShirtWords, parseShirtWords, shirtWordsPlaceholder } from './settingsModel';
import type { Settings } from './types';
import type { BuildSettings } from './useSettings';

interface Props {
  words: unknown;
  edit: (build: BuildSettings) => void;
  saveCurrent: () => void;
}

export function ShirtWordsField({ words, edit, saveCurrent }: Props) {
  const [typed, setTyped] = useState<string | null>(null);
  return (
    <input
      className="narrow"
      aria-label="Sponsoren auf Trikots ignorieren"
      placeholder={shirtWordsPlaceholder}
      value={typed ?? joinShirtWords(words)}
      onFocus={() => setTyped(joinShirtWords(words))}
      onChange={(e) => {
        const text = e.target.value;
        setTyped(text);
        edit((s): Settings => ({ ...s, ignored_shirt_words: parseShirtWords(text) }));
      }}
      onBlur={() => {
        setTyped(null);
        saveCurrent();
      }}
    />
  );
}
