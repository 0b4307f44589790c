// The panel "Stichwörter" of the shoot page: the shoot's keywords with their counts, adding a
// keyword or a ready-made list, descriptions, deleting, and the picture search with its review.
import { useEffect, useLayoutEffect, useMemo, useRef, useState, type KeyboardEvent } from 'react';
import { errorText, type ShootImage } from '../../../api';
import { usePageData, type PageContext } from '../../../ui';
import { fetchKeywordLists } from '../api';
import { addKeyword, addKeywordList, deleteKeyword, saveKeywordPrompt, type ShootKeyword } from './api';
import { KeywordList } from './KeywordList';
import type { KeywordRowActions } from './KeywordRow';
import { loadShootKeywords, searchKeyword } from './keywordSearch';
import { KeywordSuggestionReview } from './KeywordSuggestionReview';
import { noMatchToast, themeToast } from './keywords';

export interface KeywordPanelProps {
  ctx: PageContext;
  shootId: number;
  items: readonly ShootImage[];
  onChanged: () => void;
}

const ignore = () => undefined;
// The list, loaded when the panel opens, on every change signal and on `reload`; a failed
// load keeps what is shown.
function useShootKeywords(shootId: number, tick: number) {
  const [list, setList] = useState<ShootKeyword[]>([]);
  const reload = usePageData(() => loadShootKeywords(shootId), setList, [shootId, tick]);
  return { list, setList, reload };
}

function useThemes() {
  const [themes, setThemes] = useState<string[]>([]);
  usePageData(fetchKeywordLists, (lists) => setThemes(lists.themes), []);
  return themes;
}

function useMounted() {
  const mounted = useRef(true);
  useEffect(() => {
    mounted.current = true;
    return () => {
      mounted.current = false;
    };
  }, []);
  return mounted;
}

// Actions that keep their identity for the panel's life and always run the latest render's
// functions, so that the memoised rows are not drawn again on every render of the panel.
function useStableActions(actions: KeywordRowActions): KeywordRowActions {
  const latest = useRef(actions);
  useLayoutEffect(() => {
    latest.current = actions;
  });
  return useMemo(
    () => ({
      edit: (k) => latest.current.edit(k),
      savePrompt: (k, text) => latest.current.savePrompt(k, text),
      cancelEdit: () => latest.current.cancelEdit(),
      search: (k) => latest.current.search(k),
      review: (k) => latest.current.review(k),
      remove: (k) => latest.current.remove(k),
    }),
    [],
  );
}

export function KeywordPanel({ ctx, shootId, items, onChanged }: KeywordPanelProps) {
  const { toast, refreshJobs, tick } = ctx;
  const { list, setList, reload } = useShootKeywords(shootId, tick);
  const themes = useThemes();
  const mounted = useMounted();
  const [name, setName] = useState('');
  const [prompt, setPrompt] = useState('');
  const [searching, setSearching] = useState<number | null>(null);
  const [review, setReview] = useState<ShootKeyword | null>(null);
  const [editing, setEditing] = useState<number | null>(null);

  const add = async () => {
    if (name.trim() === '') return;
    try {
      await addKeyword(name, prompt);
    } catch (err) {
      toast(errorText(err), 'error');
      return;
    }
    setName('');
    setPrompt('');
    reload();
  };

  const addTheme = (key: string) =>
    addKeywordList(key).then(() => {
      toast(themeToast(key));
      reload();
    }, ignore);

  // Throws on failure, so the field stays open.
  const savePrompt = async (k: ShootKeyword, text: string) => {
    await saveKeywordPrompt(k.id, text);
    setEditing((current) => (current === k.id ? null : current));
    reload();
  };

  const remove = (k: ShootKeyword) =>
    deleteKeyword(k.id).then(() => {
      reload();
      onChanged();
    }, ignore);

  // Goes on when the panel closes meanwhile: its toasts still show, but no review opens.
  const search = async (k: ShootKeyword) => {
    setSearching(k.id);
    try {
      const { list: fresh, found } = await searchKeyword(shootId, k, refreshJobs);
      setList(fresh);
      if (found === null) toast(noMatchToast(k.name));
      else if (mounted.current) setReview(found);
    } catch (err) {
      toast(errorText(err), 'error');
    } finally {
      setSearching(null);
    }
  };

  const rowActions = useStableActions({
    edit: (k) => setEditing(k.id),
    savePrompt,
    cancelEdit: () => setEditing(null),
    search: (k) => void search(k),
    review: setReview,
    remove: (k) => void remove(k),
  });

  const closeReview = () => {
    setReview(null);
    reload();
    onChanged();
  };

  if (review !== null) {
    return <KeywordSuggestionReview key={review.id} ctx={ctx} shootId={shootId} kw={review} items={items} onClose={closeReview} />;
  }

  const addOnEnter = (e: KeyboardEvent<HTMLInputElement>) => {
    e.stopPropagation();
    if (e.key === 'Enter') void add();
  };

  return (
    <div className="who-panel kw-panel">
      <div className="who-head">
        <div>
          <h2>Stichwörter</h2>
          <div className="hint">
            Eigene Stichwörter für Objekte, Szenen oder Gruppen (z. B. „Fankurve“, „Maskottchen“). Mit Beschreibung schlägt Fotivela
            passende Bilder vor. Von Hand: im Raster Bilder mit ⌘/Ctrl- oder Shift-Klick wählen und das Stichwort tippen.
          </div>
        </div>
      </div>
      <div className="kw-add">
        <input
          placeholder="Neues Stichwort, z. B. Maskottchen"
          value={name}
          onChange={(e) => setName(e.currentTarget.value)}
          onKeyDown={addOnEnter}
        />
        <input
          placeholder="Beschreibung für die Suche (optional, am besten Englisch: „costumed mascot“)"
          value={prompt}
          onChange={(e) => setPrompt(e.currentTarget.value)}
          onKeyDown={addOnEnter}
        />
        <button type="button" className="primary" disabled={name.trim() === ''} onClick={() => void add()}>
          Hinzufügen
        </button>
      </div>
      <div className="kw-themes">
        <span className="muted">Fertige Liste hinzufügen:</span>
        {themes.map((key) => (
          <button key={key} type="button" className="small" onClick={() => void addTheme(key)}>
            {key}
          </button>
        ))}
      </div>
      {list.length === 0 && <div className="empty">Noch keine Stichwörter. Lege eines an oder füge eine Liste hinzu.</div>}
      <KeywordList list={list} editing={editing} searching={searching} on={rowActions} />
    </div>
  );
}
