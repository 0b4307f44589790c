import type { ReactNode } from 'react';

// One row of a settings card: bold label and optional hint on the left, the control on the right.
export function SettingRow({ label, hint, children }: { label: ReactNode; hint?: ReactNode; children?: ReactNode }) {
  return (
    <div className="setting">
      <div>
        <b>{label}</b>
        {hint !== undefined && <div className="hint">{hint}</div>}
      </div>
      {children}
    </div>
  );
}

export function Switch({ checked, onChange, label }: { checked: boolean; onChange: (on: boolean) => void; label: string }) {
  return <input type="checkbox" className="switch" aria-label={label} checked={checked} onChange={(e) => onChange(e.target.checked)} />;
}
