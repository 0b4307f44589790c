export const defaultDist: string;

export interface DemoBackend {
  listen(): Promise<{ port: number; url: string }>;
  close(): Promise<void>;
}

export function createDemoBackend(options?: {
  port?: number;
  host?: string;
  dist?: string;
  stepMs?: number;
  quiet?: boolean;
  mounts?: Record<string, string>;
}): DemoBackend;
