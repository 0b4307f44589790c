import { useState, type ReactNode } from 'react';

export function MoreOptions({ label, children }: { label: ReactNode; children?: ReactNode }) {
  const [open, setOpen] = useState(false);
  return (
    <div className="more">
      <button type="button" className="link" onClick={() => setOpen((o) => !o)}>
        {open ? '▾' : '▸'} {label}
      </button>
      {open && <div className="more-body">{children}</div>}
    </div>
  );
}
