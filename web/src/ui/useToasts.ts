import { useCallback, useState } from 'react';
import type { Toast, ToastKind } from './context';

export const toastMs = { ok: 4000, error: 8000 } as const;

export function useToasts() {
  const [toasts, setToasts] = useState<Toast[]>([]);
  const toast = useCallback((msg: string, kind: ToastKind = 'ok') => {
    const id = Date.now() + Math.random();
    setToasts((list) => [...list, { id, msg, kind }]);
    setTimeout(() => setToasts((list) => list.filter((t) => t.id !== id)), kind === 'error' ? toastMs.error : toastMs.ok);
  }, []);
  return { toasts, toast };
}
