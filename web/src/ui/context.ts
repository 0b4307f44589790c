// What the frame hands to every page.
import type { Job } from '../api';

export type Route = { name: 'home' } | { name: 'shoot'; id: number } | { name: 'people' } | { name: 'settings' };

export type ToastKind = 'ok' | 'error';

export interface PageContext {
  go: (route: Route) => void;
  toast: (msg: string, kind?: ToastKind) => void;
  tick: number;
  jobs: Job[];
  refreshJobs: () => void;
}

export type DropHandler = (paths: string[]) => void;
export type SetDrop = (handler: DropHandler | null) => void;

export interface Toast {
  id: number;
  msg: string;
  kind: ToastKind;
}
