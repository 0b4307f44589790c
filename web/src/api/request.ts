// HTTP calls to the backend with JSON bodies.
import { apiBase } from './env';

function errorMessage(status: number, body: string): string {
  try {
    const data: unknown = JSON.parse(body);
    if (data !== null && typeof data === 'object' && typeof (data as { detail?: unknown }).detail === 'string') {
      return (data as { detail: string }).detail;
    }
  } catch {
    // not JSON: the status code says it all
  }
  return `Fehler ${status}`;
}

export async function apiRequest<T = unknown>(method: string, path: string, body?: unknown): Promise<T> {
  const init: RequestInit = { method };
  if (body !== undefined) {
    init.headers = { 'Content-Type': 'application/json' };
    init.body = JSON.stringify(body);
  }
  const res = await fetch(apiBase + path, init);
  if (res.status < 200 || res.status > 299) {
    const text = await res.text().catch(() => '');
    throw new Error(errorMessage(res.status, text));
  }
  return JSON.parse(await res.text()) as T;
}

export const apiClient = {
  get: <T = unknown>(path: string) => apiRequest<T>('GET', path),
  post: <T = unknown>(path: string, body: unknown = {}) => apiRequest<T>('POST', path, body),
  put: <T = unknown>(path: string, body: unknown) => apiRequest<T>('PUT', path, body),
  patch: <T = unknown>(path: string, body: unknown) => apiRequest<T>('PATCH', path, body),
  del: <T = unknown>(path: string) => apiRequest<T>('DELETE', path),
  img: (path: string) => apiBase + path,
};

export async function revealInFileManager(path: string): Promise<void> {
  await apiClient.post('/api/reveal', { path });
}
