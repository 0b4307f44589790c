// Placeholder of the home page: takes dropped folders so the frame's drop routing can be used.
import { useEffect, useState } from 'react';
import { apiClient } from '../../api';
import type { PageContext, SetDrop } from '../../frame';

export function HomePage({ ctx, setDrop }: { ctx: PageContext; setDrop: SetDrop }) {
  const [folder, setFolder] = useState('');
  void ctx;

  useEffect(() => {
    setDrop((paths) => {
      if (paths[0] !== undefined) setFolder(paths[0]);
    });
    return () => setDrop(null);
  }, [setDrop]);

  useEffect(() => {
    if (folder === '') return;
    apiClient.get(`/api/import/info?folder=${encodeURIComponent(folder)}`).catch(() => undefined);
  }, [folder]);

  return (
    <div className="page">
      <h1>Start</h1>
      {folder !== '' && <p className="hint">{folder}</p>}
    </div>
  );
}
