// Reading the backend's answers without trusting their shape, and the text of a failure.

export type LooseRecord = Record<string, unknown>;

export const isRecord = (v: unknown): v is LooseRecord => v !== null && typeof v === 'object' && !Array.isArray(v);

export const isFiniteNumber = (v: unknown): v is number => typeof v === 'number' && Number.isFinite(v);

// What a toast shows of a failed call or wait.
export const errorText = (err: unknown): string => (err instanceof Error ? err.message : String(err));
