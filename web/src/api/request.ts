// HTTP calls to the backend with JSON bodies. Only the operations of api/ and of a page's own
// api.ts call these: each gives its answer to a checked reader, so no caller ever sees an
// answer of a shape it did not check.
import { apiBase } from './env';
import { jsonArraySlices } from './jsonSlices';
import { isRecord } from './loose';
import { nextTask } from './nextTask';

function errorMessage(status: number, body: string): string {
  try {
    const data: unknown = JSON.parse(body);
    if (isRecord(data) && typeof data.detail === 'string') return data.detail;
  } catch {
    // not JSON: the status code says it all
  }
  return `Fehler ${status}`;
}

// The body of a success answer as text; a failure with the text to show for any other status.
async function answerText(method: string, path: string, body?: unknown): Promise<string> {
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
  return bodyText(res);
}

// The body decoded piece by piece as it arrives, giving the page's thread back after every few
// megabytes, so that the text of a large answer (the pictures of a big shoot are tens of
// megabytes) is never decoded in one long task.
async function bodyText(res: Response): Promise<string> {
  if (res.body === null) return res.text();
  const reader = res.body.getReader();
  const decoder = new TextDecoder();
  let text = '';
  let sinceYield = 0;
  for (;;) {
    const { done, value } = await reader.read();
    if (done) return text + decoder.decode();
    text += decoder.decode(value, { stream: true });
    sinceYield += value.byteLength;
    if (sinceYield >= 4 * 1024 * 1024) {
      sinceYield = 0;
      await nextTask();
    }
  }
}

export async function apiRequest(method: string, path: string, body?: unknown): Promise<unknown> {
  const answer: unknown = JSON.parse(await answerText(method, path, body));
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

// A GET whose answer is a long list (the pictures of a shoot): its text is parsed a slice of
// entries at a time, each slice handed to the reader as it is parsed, and the page's thread is
// given back between slices, so that no single task holds the page for the whole answer. An
// answer that is not valid JSON fails with the parse error, one that is no list as unreadable.
export async function readListAnswer<T>(path: string, reader: { add(entries: unknown[]): void; result(): T }): Promise<T> {
  const text = await answerText('GET', path);
  const slices = jsonArraySlices(text);
  if (slices === null) {
    JSON.parse(text);
    throw new Error(unreadableAnswer);
  }
  for (const slice of slices) {
    const entries: unknown = JSON.parse(slice);
    if (Array.isArray(entries)) reader.add(entries);
    await nextTask();
  }
  return reader.result();
}

// A call whose answer the page does not read: it succeeds or fails, nothing more.
export async function done(answer: Promise<unknown>): Promise<void> {
  await answer;
}

export function revealInFileManager(path: string): Promise<void> {
  return done(apiClient.post('/api/reveal', { path }));
}
