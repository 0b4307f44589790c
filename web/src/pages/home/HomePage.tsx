// The start page: choose a folder, optionally limit the recognition to teams, import it as a
// new shoot with people recognition; below, the existing shoots to open or to remove.
import { useEffect, useState } from 'react';
import { errorText, pickFolder, type Shoot } from '../../api';
import type { PageContext, SetDrop } from '../../ui';
import { DropZone } from './DropZone';
import { importShoot, removeShoot } from './api';
import { toggleTeam } from './homeView';
import { RemoveShootDialog } from './RemoveShootDialog';
import { ShootCards } from './ShootCards';
import { useFolderCount, useOverview, useShootList } from './useHomeData';

export function HomePage({ ctx, setDrop }: { ctx: PageContext; setDrop: SetDrop }) {
  const { go, toast, refreshJobs } = ctx;
  const overview = useOverview();
  const [shoots, setShoots] = useShootList(ctx.tick);
  const [folder, setFolder] = useState('');
  const [teams, setTeams] = useState<string[]>([]);
  const [busy, setBusy] = useState(false);
  const [toRemove, setToRemove] = useState<Shoot | null>(null);
  const count = useFolderCount(folder);

  useEffect(() => {
    setDrop((paths) => {
      if (paths[0] !== undefined) setFolder(paths[0]);
    });
    return () => setDrop(null);
  }, [setDrop]);

  const choose = () => {
    pickFolder('Ordner mit Fotos wählen').then(
      (path) => {
        if (path !== null) setFolder(path);
      },
      (err: unknown) => toast(errorText(err), 'error'),
    );
  };

  const startImport = async () => {
    setBusy(true);
    try {
      const shootId = await importShoot(folder, teams);
      refreshJobs();
      go({ name: 'shoot', id: shootId });
    } catch (err) {
      toast(errorText(err), 'error');
    } finally {
      setBusy(false);
    }
  };

  const remove = async (shoot: Shoot) => {
    setToRemove(null);
    try {
      await removeShoot(shoot.id);
      toast(`„${shoot.name}“ entfernt`);
      setShoots((list) => list.filter((s) => s.id !== shoot.id));
    } catch (err) {
      toast(errorText(err), 'error');
    }
  };

  return (
    <div className="page home">
      <h1>Personen benennen</h1>
      <p className="muted">
        Ordner mit Fotos (RAW oder JPG) wählen – Fotivela erkennt die Gesichter, du benennst sie einmal, die Namen gehen nach Lightroom.
      </p>
      <DropZone folder={folder} count={count} onChoose={choose} />
      {overview !== null && Array.isArray(overview.teams) && overview.teams.length > 0 && (
        <div className="opt">
          <label>Team (optional): nur Personen dieses Teams vorschlagen</label>
          <div className="chips">
            {overview.teams.map((team) => (
              <button
                key={team}
                type="button"
                className={teams.includes(team) ? 'chip on' : 'chip'}
                onClick={() => setTeams((list) => toggleTeam(list, team))}
              >
                {team}
              </button>
            ))}
          </div>
        </div>
      )}
      {overview !== null && overview.persons === 0 && (
        <p className="hint">
          Noch keine Personen bekannt: unter{' '}
          <button type="button" className="link" onClick={() => go({ name: 'people' })}>
            Personen
          </button>{' '}
          aus Lightroom übernehmen oder einen Kader (CSV) laden – oder einfach loslegen und die Gesichter im Shoot benennen.
        </p>
      )}
      <button type="button" className="primary big" disabled={folder === '' || busy} onClick={() => void startImport()}>
        Personen erkennen
      </button>
      {shoots.length > 0 && (
        <>
          <h2 className="mt">Deine Shoots</h2>
          <ShootCards shoots={shoots} onOpen={(shoot) => go({ name: 'shoot', id: shoot.id })} onRemove={setToRemove} />
        </>
      )}
      {toRemove !== null && (
        <RemoveShootDialog shoot={toRemove} onCancel={() => setToRemove(null)} onConfirm={() => void remove(toRemove)} />
      )}
    </div>
  );
}
