// HTTP calls to the backend with JSON bodies. Only the operations of api/ and of a page's own
// api.ts call these: each gives its answer to a checked reader, so no caller ever sees an
// answer of a shape it did not check.
import { apiBase } from './env';
import { isRecord } from './loose';

function errorMessage(status: number, body: string): string {
  try {
    const data: unknown = JSON.parse(body);
    if (isRecord(data) && typeof data.detail === 'string') return data.detail;
  } catch {
    // not JSON: the status code says it all
  }
  return `Fehler ${status}`;
}

// Answers are never taken from or kept in the web view's cache: each call reaches the backend.
// A cached GET would also wait behind one of the same address still on its way, so an answer that
// never comes would hold every later load of that address.
export async function apiRequest(method: string, path: string, body?: unknown): Promise<unknown> {
  const init: RequestInit = { method, cache: 'no-store' };
  if (body !== undefined) {
    init.headers = { 'Content-Type': 'application/json' };
    init.body = JSON.stringify(body);
  }
  const res = await fetch(apiBase + path, init);
  if (res.status < 200 || res.status > 299) {
    const text = await res.text().catch(() => '');
    throw new Error(errorMessage(res.status, text));
  }
  // Through a blob: the web view gathers a large body (the pictures of a big shoot are
  // megabytes) away from the page's thread, where reading it as text costs the page its time.
  const answer: unknown = JSON.parse(await (await res.blob()).text());
  return answer;
}

export const apiClient = {
  get: (path: string) => apiRequest('GET', path),
  post: (path: string, body: unknown = {}) => apiRequest('POST', path, body),
  put: (path: string, body: unknown) => apiRequest('PUT', path, body),
  patch: (path: string, body: unknown) => apiRequest('PATCH', path, body),
  del: (path: string) => apiRequest('DELETE', path),
  img: (path: string) => apiBase + path,
};

// What a load shows of an answer its reader cannot read: such an answer fails like a call.
export const unreadableAnswer = 'Unerwartete Antwort des Backends';

// The answer as its reader gives it, or a failure when the reader cannot read it.
export async function readAnswer<T>(answer: Promise<unknown>, read: (value: unknown) => T | null): Promise<T> {
  const value = read(await answer);
  if (value === null) throw new Error(unreadableAnswer);
  return value;
}

// A call whose answer the page does not read: it succeeds or fails, nothing more.
export async function done(answer: Promise<unknown>): Promise<void> {
  await answer;
}

export function revealInFileManager(path: string): Promise<void> {
  return done(apiClient.post('/api/reveal', { path }));
}
