// The dialog "Namen speichern": the form, the wait for the backend's job, and the result with
// the next step in Lightroom.
import { useState } from 'react';
import { errorText, readStored, waitForJob, writeStored, type Shoot } from '../../../api';
import { jobFailure } from '../../../api/jobOutcome';
import { Modal, ProgressBar, type PageContext } from '../../../ui';
import { defaultFolderName, defaultRoot, jobFraction, readMode, saveResultText, saveTarget, storedKeys, type SaveMode } from './dialogView';
import { saveFailed, startSave } from './api';
import { SaveForm, type SaveFormState } from './SaveForm';
import { SaveResult } from './SaveResult';

export interface SaveNamesDialogProps {
  ctx: PageContext;
  shoot: Shoot;
  total: number;
  named: number;
  onClose: () => void;
}

type View = { name: 'form' } | { name: 'wait' } | { name: 'result'; text: string; mode: SaveMode; target: string };

function initialForm(shoot: Shoot): SaveFormState {
  return {
    mode: readMode(readStored(storedKeys.mode, 'inplace')),
    template: readStored(storedKeys.template, ''),
    root: readStored(storedKeys.root, defaultRoot(shoot.folder)),
    folderName: defaultFolderName(shoot.name),
    peopleOnly: false,
  };
}

export function SaveNamesDialog({ ctx, shoot, total, named, onClose }: SaveNamesDialogProps) {
  const [form, setForm] = useState(() => initialForm(shoot));
  const [view, setView] = useState<View>({ name: 'form' });
  const [progress, setProgress] = useState(0);
  const { toast, refreshJobs } = ctx;

  // Runs on after the dialog is closed: a failure still shows its toast.
  async function save() {
    const { mode } = form;
    const target = saveTarget(form.root, form.folderName);
    setProgress(0);
    setView({ name: 'wait' });
    writeStored(storedKeys.mode, mode);
    try {
      const jobId = await startSave(shoot.id, { mode, template: form.template, target, peopleOnly: form.peopleOnly });
      refreshJobs();
      const job = await waitForJob(jobId, (update) => setProgress(jobFraction(update)));
      const failure = jobFailure(job, saveFailed);
      if (failure !== null) throw new Error(failure);
      setView({ name: 'result', text: saveResultText(job.message), mode, target });
    } catch (err) {
      toast(errorText(err), 'error');
      setView({ name: 'form' });
    }
  }

  return (
    <Modal title="Namen speichern" onClose={onClose}>
      {view.name === 'form' && (
        <SaveForm
          shoot={shoot}
          total={total}
          named={named}
          form={form}
          onChange={(change) => setForm((f) => ({ ...f, ...change }))}
          onError={(msg) => toast(msg, 'error')}
          onCancel={onClose}
          onSave={() => void save()}
        />
      )}
      {view.name === 'wait' && <ProgressBar value={progress} label="Namen werden geschrieben …" />}
      {view.name === 'result' && (
        <SaveResult
          text={view.text}
          mode={view.mode}
          target={view.target}
          shootFolder={shoot.folder}
          onError={(msg) => toast(msg, 'error')}
          onClose={onClose}
        />
      )}
    </Modal>
  );
}
