import { describe, expect, it } from 'vitest';
import { readSetupStatus } from './setup';

describe('the setup status of the shell', () => {
  it('reads a shell record and falls back for unreadable fields', () => {
    expect(readSetupStatus({ stage: 'KI-Pakete (1/9)', message: 'torch', progress: 0.3, done: false, error: false })).toEqual({
      stage: 'KI-Pakete (1/9)',
      message: 'torch',
      progress: 0.3,
      done: false,
      error: false,
    });
    expect(readSetupStatus({ stage: 7, error: 'ja' })).toEqual({ stage: '', message: '', progress: 0, done: false, error: false });
    expect(readSetupStatus('Fehler')).toBeNull();
    expect(readSetupStatus(null)).toBeNull();
  });
});
