// Loads the settings and the model licences once, and saves every change as the whole object.
import { useCallback, useRef, useState } from 'react';
import { useCoalesced, usePageData, type ToastKind } from '../../ui';
import { fetchLicenses, fetchSettings, saveSettings } from './api';
import type { ModelLicense, Settings } from './types';

const ignore = () => undefined;

export type BuildSettings = (current: Settings) => Settings;

export function useSettings(toast: (msg: string, kind?: ToastKind) => void) {
  const [settings, setSettings] = useState<Settings | null>(null);
  const [licenses, setLicenses] = useState<ModelLicense[]>([]);
  // The object of the latest change, also before React has rendered it, so that two quick
  // changes build on each other.
  const current = useRef<Settings | null>(null);

  usePageData(
    fetchSettings,
    (loaded) => {
      current.current = loaded;
      setSettings(loaded);
    },
    [],
  );
  usePageData(fetchLicenses, setLicenses, []);

  // One PUT at a time, each with the whole object as it stands when it leaves: a save asked for
  // meanwhile waits until the running one has ended (or has stayed unanswered beyond the bound
  // of `coalesce`), and all that asked meanwhile go as one, so an older object arrives after a
  // newer one only behind a save that hung.
  const save = useCoalesced(async () => {
    if (current.current === null) return ignore;
    await saveSettings(current.current);
    return () => toast('Gespeichert');
  });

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
