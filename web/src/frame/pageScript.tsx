// A page's script, fetched when the page is first shown, or ahead of that by `preload`. A page
// whose script is here already is drawn at once; else it suspends, and the component library
// then shows the empty page for at least 300 ms, holding back the page's first loads as long.
// A script that failed to arrive is asked for again by the next `preload`.
import { lazy, type ComponentType } from 'react';

export function pageScript<P extends object>(load: () => Promise<ComponentType<P>>) {
  let loaded: ComponentType<P> | null = null;
  let loading: Promise<ComponentType<P>> | null = null;
  const fetchScript = () =>
    (loading ??= load().then(
      (page) => (loaded = page),
      (error: unknown) => {
        loading = null;
        throw error;
      },
    ));
  const Lazy = lazy(() => fetchScript().then((page) => ({ default: page })));
  // `loaded` is set before the lazy component resolves, so a page that suspended is drawn as
  // the loaded component when it is tried again, and no drawn page changes its component.
  function Page(props: P) {
    const Shown = loaded ?? Lazy;
    return <Shown {...props} />;
  }
  return { Page, preload: () => void fetchScript().catch(() => undefined) };
}
