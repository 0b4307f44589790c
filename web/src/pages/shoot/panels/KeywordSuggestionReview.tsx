// The review of the pictures suggested for one keyword: all start accepted, a click rejects one,
// and "{k} übernehmen" confirms the accepted and rejects the others for good.
import { useMemo, useState } from 'react';
import { errorText, thumbUrl, type ShootImage } from '../../../api';
import { usePageData, type PageContext } from '../../../ui';
import { fetchSuggestions, sendReview, type ShootKeyword } from './api';
import { reviewTitle, reviewToast, splitReview } from './keywords';

export interface KeywordSuggestionReviewProps {
  ctx: Pick<PageContext, 'toast'>;
  shootId: number;
  kw: Pick<ShootKeyword, 'id' | 'name'>;
  items: readonly ShootImage[];
  onClose: () => void;
}

export function KeywordSuggestionReview({ ctx, shootId, kw, items, onClose }: KeywordSuggestionReviewProps) {
  const [suggestions, setSuggestions] = useState<number[]>([]);
  const [rejected, setRejected] = useState<ReadonlySet<number>>(new Set());
  const [busy, setBusy] = useState(false);
  const { id: keywordId, name } = kw;

  // A failed load leaves the review empty: it shows 0 suggestions and cannot be sent.
  usePageData(() => fetchSuggestions(shootId, keywordId), setSuggestions, [shootId, keywordId]);

  const filenames = useMemo(() => new Map(items.map((p) => [p.id, p.filename])), [items]);
  const { accepted } = splitReview(suggestions, rejected);

  const toggle = (id: number) =>
    setRejected((current) => {
      const next = new Set(current);
      if (!next.delete(id)) next.add(id);
      return next;
    });

  const send = async () => {
    setBusy(true);
    const result = splitReview(suggestions, rejected);
    try {
      if (result.accepted.length > 0) {
        await sendReview(keywordId, result.accepted, 'confirmed');
      }
      if (result.rejected.length > 0) {
        await sendReview(keywordId, result.rejected, 'rejected');
      }
    } catch (err) {
      ctx.toast(errorText(err), 'error');
      setBusy(false);
      return;
    }
    ctx.toast(reviewToast(name, result.accepted.length));
    onClose();
  };

  return (
    <div className="who-panel kw-panel">
      <div className="who-head">
        <div>
          <h2>{reviewTitle(name, suggestions.length)}</h2>
          <div className="hint">
            Alle sind ausgewählt. Klicke die Bilder an, die nicht passen. Verworfene Bilder werden nie wieder vorgeschlagen.
          </div>
        </div>
        <div className="row">
          <button type="button" className="ghost" onClick={onClose}>
            Später
          </button>
          <button type="button" className="primary" disabled={busy || suggestions.length === 0} onClick={() => void send()}>
            {accepted.length} übernehmen
          </button>
        </div>
      </div>
      <div className="kw-review">
        {suggestions.map((id, i) => {
          const off = rejected.has(id);
          return (
            <button
              key={`${i}-${id}`}
              type="button"
              className={off ? 'kw-sug off' : 'kw-sug'}
              aria-pressed={!off}
              title={filenames.get(id) ?? ''}
              onClick={() => toggle(id)}
            >
              <img src={thumbUrl(id)} alt="" loading="lazy" draggable={false} />
              <span className="kw-mark">{off ? '✕' : '✓'}</span>
            </button>
          );
        })}
      </div>
    </div>
  );
}
