export function progressWidth(value: number): string {
  return `${Math.max(3, Math.round(value * 100) || 0)}%`;
}

export function ProgressBar({ value, label }: { value: number; label?: string | null }) {
  return (
    <div className="progress">
      <div className="bar big">
        <div style={{ width: progressWidth(value) }} />
      </div>
      {typeof label === 'string' && label !== '' && <div className="progress-label">{label}</div>}
    </div>
  );
}
