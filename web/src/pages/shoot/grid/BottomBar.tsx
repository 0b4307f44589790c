import { cellSizeMax, cellSizeMin } from './browse';

interface BottomBarProps {
  panelOpen: boolean;
  loupe: boolean;
  cellSize: number;
  onGrid: () => void;
  onLoupe: () => void;
  onCellSize: (text: string) => void;
}

export function BottomBar({ panelOpen, loupe, cellSize, onGrid, onLoupe, onCellSize }: BottomBarProps) {
  return (
    <div className="lib-bottom">
      <button type="button" title="Raster (G)" className={!panelOpen && !loupe ? 'on' : undefined} onClick={onGrid}>
        ▦
      </button>
      <button type="button" title="Lupe (E)" className={!panelOpen && loupe ? 'on' : undefined} onClick={onLoupe}>
        ▢
      </button>
      <span className="muted keyhint">
        Doppelklick: Bild öffnen · ⌘/Ctrl- oder Shift-Klick: mehrere Bilder für Stichwörter wählen · ← → blättern · G Raster
      </span>
      <span className="spacer" />
      {!panelOpen && !loupe && (
        <label className="lib-size">
          Miniaturen{' '}
          <input type="range" min={cellSizeMin} max={cellSizeMax} value={cellSize} onChange={(e) => onCellSize(e.currentTarget.value)} />
        </label>
      )}
    </div>
  );
}
