import { act, render, screen } from '@testing-library/react';
import { Suspense, useState } from 'react';
import { describe, expect, it } from 'vitest';
import { pageScript } from './pageScript';

// A page with a state of its own, to see whether it was built anew.
function Counter({ label }: { label: string }) {
  const [n, setN] = useState(0);
  return (
    <button type="button" onClick={() => setN(n + 1)}>
      {label} {n}
    </button>
  );
}

// A script whose arrival the test decides.
function script() {
  const calls: { resolve: (page: typeof Counter) => void; reject: (error: Error) => void }[] = [];
  const load = () => new Promise<typeof Counter>((resolve, reject) => calls.push({ resolve, reject }));
  return { calls, page: pageScript(load) };
}

const shown = (Page: typeof Counter, label: string) => (
  <Suspense fallback={<p>leer</p>}>
    <Page label={label} />
  </Suspense>
);

describe('a page script', () => {
  it('shows the empty page until the script is here, then keeps the page it built across redraws', async () => {
    const { calls, page } = script();
    const view = render(shown(page.Page, 'a'));
    expect(screen.getByText('leer')).toBeTruthy();
    await act(async () => calls[0]!.resolve(Counter));
    await act(async () => screen.getByRole('button').click());
    view.rerender(shown(page.Page, 'b'));
    expect(screen.getByRole('button').textContent).toBe('b 1');
    expect(calls.length).toBe(1);
  });

  it('draws a page at once when its script was fetched ahead', async () => {
    const { calls, page } = script();
    page.preload();
    await act(async () => calls[0]!.resolve(Counter));
    render(shown(page.Page, 'a'));
    expect(screen.getByRole('button').textContent).toBe('a 0');
    expect(calls.length).toBe(1);
  });

  it('asks again for a script that failed to arrive', async () => {
    const { calls, page } = script();
    page.preload();
    await act(async () => calls[0]!.reject(new Error('weg')));
    page.preload();
    expect(calls.length).toBe(2);
    await act(async () => calls[1]!.resolve(Counter));
    render(shown(page.Page, 'a'));
    expect(screen.getByRole('button').textContent).toBe('a 0');
  });
});
