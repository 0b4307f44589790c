import { useState } from 'react';
import { KeywordNames } from './KeywordNames';

export interface KeywordInputProps {
  names: readonly string[];
  placeholder: string;
  onSubmit: (text: string) => void;
  autoFocus?: boolean;
}

// A keyword field with completion; its keys stay in the field and never reach the page's keys.
export function KeywordInput({ names, placeholder, onSubmit, autoFocus = false }: KeywordInputProps) {
  const [text, setText] = useState('');
  return (
    <>
      <input
        className="kw-input"
        list="kw-names"
        placeholder={placeholder}
        value={text}
        autoFocus={autoFocus}
        onChange={(e) => setText(e.currentTarget.value)}
        onKeyDown={(e) => {
          e.stopPropagation();
          if (e.key === 'Enter' && text.trim() !== '') {
            onSubmit(text);
            setText('');
          }
        }}
      />
      <KeywordNames names={names} />
    </>
  );
}
