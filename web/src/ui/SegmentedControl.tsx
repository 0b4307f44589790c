export interface SegmentedControlProps<T extends string | number> {
  // Any value: only an option strictly equal to it is marked.
  value: unknown;
  options: readonly (readonly [T, string])[];
  onChange: (value: T) => void;
}

export function SegmentedControl<T extends string | number>({ value, options, onChange }: SegmentedControlProps<T>) {
  return (
    <div className="segmented">
      {options.map(([optionValue, label]) => (
        <button
          key={`${typeof optionValue}:${optionValue}`}
          type="button"
          className={optionValue === value ? 'on' : undefined}
          onClick={() => onChange(optionValue)}
        >
          {label}
        </button>
      ))}
    </div>
  );
}
