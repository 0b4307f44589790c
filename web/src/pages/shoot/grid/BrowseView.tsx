// The browsing view below the filter bar: the selection bar, then the grid or the loupe.
import type { ShootImage } from '../../../api';
import type { PageContext } from '../../../ui';
import type { ApplyKeyword } from '../panels/applyKeyword';
import { KeywordSelectionBar } from '../panels/KeywordSelectionBar';
import { Grid } from './Grid';
import { Loupe } from './Loupe';
import type { BrowseState, useBrowseHandlers } from './useBrowse';

interface BrowseViewProps {
  ctx: PageContext;
  browse: BrowseState;
  handlers: ReturnType<typeof useBrowseHandlers>;
  list: readonly ShootImage[];
  keywordNames: string[];
  shared: string[];
  active: boolean;
  applyKeyword: ApplyKeyword;
  reload: () => void;
}

export function BrowseView({ ctx, browse, handlers, list, keywordNames, shared, active, applyKeyword, reload }: BrowseViewProps) {
  const { picks } = browse.pickState;
  const { position, current } = handlers;
  if (browse.loupe) {
    if (current === undefined) return null;
    return (
      <Loupe
        ctx={ctx}
        image={current}
        position={position}
        count={list.length}
        keywordNames={keywordNames}
        applyKeyword={applyKeyword}
        onChanged={reload}
        onMove={browse.setIndex}
        onGrid={() => browse.setLoupe(false)}
      />
    );
  }
  const pickedIds = () => [...picks];
  return (
    <>
      {picks.size > 0 && (
        <KeywordSelectionBar
          count={picks.size}
          names={keywordNames}
          common={shared}
          onApply={(name) => void applyKeyword(name, pickedIds(), 'manual')}
          onRemove={(name) => void applyKeyword(name, pickedIds(), 'remove')}
          onClear={browse.clearPicks}
        />
      )}
      <Grid
        list={list}
        current={position}
        picks={picks}
        active={active}
        onSelect={handlers.onSelect}
        onOpen={handlers.onOpen}
        gridRef={handlers.gridRef}
        columnsRef={handlers.columnsRef}
        cellSize={browse.cellSize}
      />
    </>
  );
}
