import { describe, expect, it } from 'vitest';
import { backendLogPath, initialStatus, logFolder, setupBarWidth, showLogHint, showServeHint, startView } from './startView';

describe('startView', () => {
  it.each([
    [{ stage: 'Starte', error: false }, 'waiting'],
    [{ stage: 'bereit', error: false }, 'waiting'],
    [{ stage: 'Python einrichten', error: false }, 'setup'],
    [{ stage: 'Fehler', error: false }, 'setup'],
    [{ stage: '', error: false }, 'setup'],
    [{ stage: 'bereit', error: true }, 'failure'],
    [{ stage: 'Starte', error: true }, 'failure'],
  ])('%o shows the %s view', (fields, view) => {
    expect(startView({ ...initialStatus, ...fields })).toBe(view);
  });
});

describe('hints after failed probes', () => {
  it.each([
    [false, 20, false, false],
    [false, 21, true, false],
    [false, 500, true, false],
    [true, 21, false, false],
    [true, 60, false, false],
    [true, 61, false, true],
  ])('desktop %s with %i failed probes: serve hint %s, log hint %s', (desktop, probes, serve, log) => {
    expect(showServeHint(desktop, probes)).toBe(serve);
    expect(showLogHint(desktop, probes)).toBe(log);
  });
});

describe('log paths', () => {
  it.each([
    [
      'C:\\Users\\anna\\AppData\\Roaming',
      'C:\\Users\\anna\\AppData\\Roaming\\Fotivela\\logs',
      'C:\\Users\\anna\\AppData\\Roaming\\Fotivela\\logs\\backend.log',
    ],
    ['/home/anna', '/home/anna/Fotivela/logs', '/home/anna/Fotivela/logs/backend.log'],
    ['/home/anna/', '/home/anna/Fotivela/logs', '/home/anna/Fotivela/logs/backend.log'],
    ['', 'Fotivela/logs', 'Fotivela/logs/backend.log'],
    [null, '%APPDATA%\\Fotivela\\logs', '%APPDATA%\\Fotivela\\logs\\backend.log'],
  ])('application data %j', (appData, folder, file) => {
    expect(logFolder(appData)).toBe(folder);
    expect(backendLogPath(appData)).toBe(file);
  });
});

describe('setup status', () => {
  it.each([
    [0, '0%'],
    [0.28, '28%'],
    [0.875, '88%'],
    [1, '100%'],
  ])('progress %d fills %s of the bar', (progress, width) => {
    expect(setupBarWidth(progress)).toBe(width);
  });
});
