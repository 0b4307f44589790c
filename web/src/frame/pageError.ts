// What a failed page shows of its error, and the boundary's key for a route.
import type { Route } from '../ui';

export function pageErrorText(error: unknown): string {
  let text = '';
  try {
    text = error instanceof Error ? error.message : String(error);
  } catch {
    // a thrown value that cannot even be turned into text
  }
  return text.trim() === '' ? 'Unbekannter Fehler' : text;
}

export const routeKey = (route: Route) => (route.name === 'shoot' ? `shoot:${route.id}` : route.name);
