import { useState } from 'react';

type PreviewState = 'loading' | 'loaded' | 'failed';

// The large preview; a new stage is built for every picture, so its state starts afresh.
export function PreviewStage({ src }: { src: string }) {
  const [state, setState] = useState<PreviewState>('loading');
  return (
    <>
      <img
        src={src}
        alt=""
        draggable={false}
        style={{ opacity: state === 'loaded' ? 1 : 0.35 }}
        onLoad={() => setState('loaded')}
        onError={() => setState('failed')}
      />
      {state === 'failed' && <div className="stage-loading">Vorschau nicht möglich (Protokoll in den Einstellungen)</div>}
    </>
  );
}
