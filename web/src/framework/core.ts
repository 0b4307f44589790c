// Page side of the shell bridge: command calls over the injected `__FOTIVELA_IPC__` object
// (docs/ipc.md). Loaded on first use, only inside the shell.

export interface FotivelaIpc {
  invoke(cmd: string, args?: Record<string, unknown>): Promise<unknown>;
  registerCallback(fn: (payload: unknown) => void): number;
  unregisterCallback(id: number): void;
}

declare global {
  interface Window {
    __FOTIVELA_IPC__?: FotivelaIpc;
  }
}

function bridge(): FotivelaIpc {
  const ipc = window.__FOTIVELA_IPC__;
  if (!ipc) throw new Error('Die Desktop-Schnittstelle fehlt');
  return ipc;
}

// The shell's answer as it came; the caller checks its shape.
export function invoke(cmd: string, args: Record<string, unknown> = {}): Promise<unknown> {
  return bridge().invoke(cmd, args);
}

export function registerCallback(fn: (payload: unknown) => void): number {
  return bridge().registerCallback(fn);
}

export function unregisterCallback(id: number): void {
  bridge().unregisterCallback(id);
}
