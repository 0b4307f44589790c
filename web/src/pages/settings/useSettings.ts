// Loads the settings and the model licences once, and saves every change as the whole object.
import { useCallback, useRef, useState } from 'react';
import { apiClient, readLicenses } from '../../api';
import { usePageData, type ToastKind } from '../../ui';
import { createSaveQueue } from './saveQueue';
import { readSettings } from './settingsModel';
import type { ModelLicense, Settings } from './types';

export type BuildSettings = (current: Settings) => Settings;

export function useSettings(toast: (msg: string, kind?: ToastKind) => void) {
  const [settings, setSettings] = useState<Settings | null>(null);
  const [licenses, setLicenses] = useState<ModelLicense[]>([]);
  // The object of the latest change, also before React has rendered it, so that two quick
  // changes build on each other.
  const current = useRef<Settings | null>(null);

  usePageData(
    () => apiClient.get<unknown>('/api/settings'),
    readSettings,
    (loaded) => {
      current.current = loaded;
      setSettings(loaded);
    },
    [],
  );
  usePageData(() => apiClient.get<unknown>('/api/licenses'), readLicenses, setLicenses, []);

  // One PUT at a time, each with the whole object as it stands when it leaves.
  const queue = useRef<(() => void) | null>(null);
  const save = useCallback(() => {
    queue.current ??= createSaveQueue(async () => {
      if (current.current === null) return;
      await apiClient.put('/api/settings', current.current);
      toast('Gespeichert');
    });
    queue.current();
  }, [toast]);

  // Typing: the page's object changes, nothing is sent yet.
  const edit = useCallback((build: BuildSettings): Settings | null => {
    if (current.current === null) return null;
    const next = build(current.current);
    current.current = next;
    setSettings(next);
    return next;
  }, []);

  // Every other change is saved at once, or, while a save is on its way, right after it.
  const change = useCallback(
    (build: BuildSettings) => {
      if (edit(build) !== null) save();
    },
    [edit, save],
  );

  const saveCurrent = useCallback(() => {
    if (current.current !== null) save();
  }, [save]);

  return { settings, licenses, edit, change, saveCurrent };
}
